# A real browser on $DISPLAY for the tests and the demo, sourced by their scripts:
# Chromium (Debian's chromium) or Firefox ESR (firefox-esr), each with a fresh profile, in
# an ordinary window with its tabs and toolbar, and the page's console lines kept.
#   browser_start NAME URL DIR [WIDTHxHEIGHT [SCALE]]
#                                NAME chromium or firefox; DIR an empty folder that holds
#                                the profile and the browser's output while it runs; the
#                                window's size (default 1200x1000), Chromium's at the
#                                screen's top-left, Firefox's where the window manager
#                                puts it (the top-left of an empty screen); SCALE the
#                                display's scale the browser draws at (default 1; 1.25
#                                for a display at 125 per cent). Starts the browser in a
#                                process group of its own.
#   browser_window [SECONDS]     prints the id of the browser's window once one shows
#                                the page (its title holds the page's title, "Lawn
#                                Warden"); status 1 if none does within SECONDS (30)
#   browser_console_json         prints the page's console lines that are JSON objects,
#                                one a line, as the page wrote them (the practice page's
#                                log); the browser may still run
#   browser_stop                 ends the browser's process group and removes its profile
# The caller calls browser_stop from its EXIT trap.
# Chromium runs as root only without its sandbox (--no-sandbox); --test-type keeps the
# warning bar about that flag away, which would push the page down. Its console lines
# come on standard error (--enable-logging=stderr) as
#   [...:INFO:CONSOLE:56] "TEXT", source: file:///.../practice.html (56)
# Firefox writes them on standard output (devtools.console.stdout.content) as
#   console.log: "TEXT with \" and \\ escaped"

browser_name=""
browser_dir=""
browser_pid=""

browser_start() {
  browser_name=$1
  local url=$2
  browser_dir=$3
  local size=${4:-1200x1000} scale=${5:-1}
  mkdir -p "$browser_dir/profile"
  case $browser_name in
    chromium)
      setsid chromium --no-sandbox --test-type --user-data-dir="$browser_dir/profile" --no-first-run \
        --no-default-browser-check --disable-default-apps --disable-sync --password-store=basic \
        --enable-logging=stderr --v=0 --window-position=0,0 --window-size="${size/x/,}" \
        --force-device-scale-factor="$scale" "$url" \
        >"$browser_dir/out.log" 2>&1 &
      ;;
    firefox)
      # user.js: no first-run or welcome pages, no default-browser question, no
      # telemetry notice, no session restore; console lines on standard output.
      cat >"$browser_dir/profile/user.js" <<'PREFS'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("trailhead.firstrun.didSeeAboutWelcome", true);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.healthreport.uploadEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("app.update.enabled", false);
user_pref("devtools.console.stdout.content", true);
PREFS
      # The display's scale as device pixels a CSS pixel; the desktop's text scale
      # (Xft.dpi) is then not applied again as a zoom of the page.
      printf 'user_pref("layout.css.devPixelsPerPx", "%s");\nuser_pref("browser.display.os-zoom-behavior", 0);\n' \
        "$scale" >>"$browser_dir/profile/user.js"
      setsid firefox-esr --profile "$browser_dir/profile" --no-remote --new-instance -width "${size%x*}" -height "${size#*x}" \
        "$url" >"$browser_dir/out.log" 2>&1 &
      ;;
    *)
      echo "browser_start: unknown browser $browser_name (chromium or firefox)" >&2
      return 2
      ;;
  esac
  browser_pid=$!
}

browser_window() {
  local seconds=${1:-30} id i
  for ((i = 0; i < seconds * 10; i++)); do
    id=$(xdotool search --onlyvisible --name "Lawn Warden" 2>/dev/null | head -1 || true)
    if [[ -n $id ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

browser_console_json() {
  [[ -f $browser_dir/out.log ]] || return 0
  case $browser_name in
    chromium) sed -n -E 's/^\[[^]]*:CONSOLE[:(][0-9]+\)?\] "(\{.*\})", source: .*$/\1/p' "$browser_dir/out.log" ;;
    firefox) perl -ne 'if (/^console\.log: "(\{.*\})"$/) { my $s = $1; $s =~ s/\\(.)/$1/g; print "$s\n"; }' \
      "$browser_dir/out.log" ;;
  esac
}

browser_stop() {
  [[ -n $browser_pid ]] || return 0
  local i
  kill -TERM -- "-$browser_pid" 2>/dev/null || true
  for ((i = 0; i < 100; i++)); do
    kill -0 -- "-$browser_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL -- "-$browser_pid" 2>/dev/null || true
  wait "$browser_pid" 2>/dev/null || true
  browser_pid=""
  rm -rf "$browser_dir/profile"
}
