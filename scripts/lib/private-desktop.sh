# A private X desktop for the tests and the demos, sourced by their scripts: an Xvfb
# display of 1280 x 1024 that picks a free number itself, managed by openbox with its
# packaged configuration, as a user's desktop is (it places, stacks and decorates the
# windows), and on request a notification area at the bottom, as a user's taskbar is (it
# reserves its strip of the screen). With --no-manager no window manager runs, as on a
# bare X server: nothing sets the EWMH hints on the root window. With --two-monitors the display is an X server with
# the dummy video driver instead (Xvfb gives Wine one monitor only), whose RandR outputs
# are a 1024 x 768 monitor left of a 1280 x 1024 primary one: X's screen is 2304 x 1024,
# and Wine's primary monitor starts at X's (1024, 0), the left one at Wine's (-1024, 0).
#   start_private_desktop WORK_DIR [--tray] [--two-monitors] [--no-manager]
#                                             exports DISPLAY; the programs' output goes
#                                             to WORK_DIR/<program>.log; a program that
#                                             does not start or get ready within 10 s
#                                             ends the calling script (exit 1) with its
#                                             output
#   stop_private_desktop                      ends what start_private_desktop started
# The caller calls stop_private_desktop from its EXIT trap.

private_desktop_xvfb_pid=""
private_desktop_helper_pids=()  # the window manager and the notification area, last started first
private_desktop_work=""
private_desktop_names_taken=false  # by manager_ready, once openbox had set them

# Starts a program of the desktop in the background (name $1, its readiness test $2, its
# command line the rest) and waits up to 10 s until it is ready.
start_display_helper() {
  local name=$1 ready=$2 pid
  shift 2
  "$@" >"$private_desktop_work/$name.log" 2>&1 &
  pid=$!
  private_desktop_helper_pids=("$pid" "${private_desktop_helper_pids[@]}")
  for _ in $(seq 1 100); do
    "$ready" && return 0
    if ! kill -0 "$pid" 2>/dev/null; then
      report_helper_failure "$name" "did not start"
    fi
    sleep 0.1
  done
  report_helper_failure "$name" "was not ready within 10 s"
}

# Ends the calling script (exit 1) for a program of the desktop ($1) that failed ($2), with
# its output and the X server's, and whether the server still runs.
report_helper_failure() {
  cat "$private_desktop_work/$1.log" >&2
  echo "-- the X server's output (display $DISPLAY):" >&2
  cat "$private_desktop_work/xvfb.log" >&2
  if kill -0 "$private_desktop_xvfb_pid" 2>/dev/null; then
    echo "-- the X server still runs" >&2
  else
    echo "-- the X server has ended" >&2
  fi
  echo "$1 $2" >&2
  exit 1
}

# Openbox claims the screen (the EWMH check window on the root) before it starts its event
# loop, and events that reach it in between can stay queued until the next one arrives: a
# window mapped then stays unmapped on an otherwise quiet desktop. So openbox is ready
# after a round trip through its loop: it puts back the desktop names taken from the root
# window. A property of our own is touched meanwhile, to wake it should the removal have
# come in before its loop.
manager_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -c 'window id' >/dev/null || return 1
  if xprop -root _NET_DESKTOP_NAMES 2>/dev/null | grep -c '=' >/dev/null; then
    $private_desktop_names_taken && return 0
    xprop -root -remove _NET_DESKTOP_NAMES 2>/dev/null || return 1
    private_desktop_names_taken=true
  fi
  xprop -root -f _VARDEL_TEST_WAKE 32c -set _VARDEL_TEST_WAKE "$RANDOM" 2>/dev/null || true
  return 1
}
tray_ready() { xdotool search --class trayer >/dev/null 2>&1; }

# The dummy driver's configuration: a screen large enough for both monitors side by side.
write_dummy_config() {
  cat >"$1" <<'CONF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2304 1024
  EndSubSection
EndSection
CONF
}

# The two monitors: the dummy's first output as the 1280 x 1024 primary, its second (which
# has no modes of its own) as 1024 x 768 to its left.
lay_out_two_monitors() {
  xrandr --newmode 1024x768_60 63.50 1024 1072 1176 1328 768 771 775 798 -hsync +vsync &&
    xrandr --addmode DUMMY1 1024x768_60 &&
    xrandr --output DUMMY0 --mode 1280x1024 --primary --pos 1024x0 --output DUMMY1 --mode 1024x768_60 --pos 0x0
}

# Starts the X server ($1: true for the two monitors) and waits until it has written the
# number of the free display it picked (to fd 3). Neither server resets when its last
# client leaves: a reset drops what that client set (the monitors' modes, root window
# properties) and kills a client that connects meanwhile, as openbox does just after the
# first readiness poll (manager_ready's xprop) has come and gone.
start_display_server() {
  rm -f "$private_desktop_work/display"
  if $1; then
    write_dummy_config "$private_desktop_work/xorg.conf"
    Xorg -config "$private_desktop_work/xorg.conf" -noreset -nolisten tcp -novtswitch -sharevts -keeptty \
      -logfile "$private_desktop_work/xorg-server.log" -displayfd 3 3>"$private_desktop_work/display" \
      >"$private_desktop_work/xvfb.log" 2>&1 &
  else
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$private_desktop_work/display" \
      >"$private_desktop_work/xvfb.log" 2>&1 &
  fi
  private_desktop_xvfb_pid=$!
  for _ in $(seq 1 100); do
    [[ -s "$private_desktop_work/display" ]] && break
    if ! kill -0 "$private_desktop_xvfb_pid" 2>/dev/null; then
      cat "$private_desktop_work/xvfb.log" >&2
      echo "Xvfb did not start" >&2
      exit 1
    fi
    sleep 0.1
  done
  [[ -s "$private_desktop_work/display" ]] || { echo "Xvfb picked no display" >&2; exit 1; }
}

start_private_desktop() {
  private_desktop_work=$1
  private_desktop_names_taken=false
  shift
  local tray=false two=false manager=true option
  for option in "$@"; do
    case $option in
      --tray) tray=true ;;
      --two-monitors) two=true ;;
      --no-manager) manager=false ;;
    esac
  done
  start_display_server "$two"
  export DISPLAY=":$(tr -d '[:space:]' <"$private_desktop_work/display")"
  if $two && ! lay_out_two_monitors >"$private_desktop_work/xrandr.log" 2>&1; then
    cat "$private_desktop_work/xrandr.log" >&2
    echo "the two monitors could not be laid out" >&2
    exit 1
  fi
  if $manager; then
    start_display_helper openbox manager_ready openbox --sm-disable
  fi
  if $tray; then
    start_display_helper trayer tray_ready trayer --edge bottom --align right --widthtype request --height 24 \
      --SetDockType true --SetPartialStrut true
  fi
}

# Ends $1, a process this shell started, and waits until it has gone (5 s at most, then it
# is killed): an X server still going away unlinks the socket of a new one that took its
# display number meanwhile, and the window manager is best gone before its display.
end_desktop_process() {
  local i
  kill "$1" 2>/dev/null || return 0
  for ((i = 0; i < 50; i++)); do
    # Gone, or a zombie until it is waited for.
    [[ $(cut -d ' ' -f 3 "/proc/$1/stat" 2>/dev/null) =~ ^Z?$ ]] && break
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null || true
  { wait "$1"; } 2>/dev/null || true
}

stop_private_desktop() {
  local pid
  for pid in "${private_desktop_helper_pids[@]}"; do end_desktop_process "$pid"; done
  if [[ -n "$private_desktop_xvfb_pid" ]]; then end_desktop_process "$private_desktop_xvfb_pid"; fi
  private_desktop_helper_pids=()
  private_desktop_xvfb_pid=""
}
