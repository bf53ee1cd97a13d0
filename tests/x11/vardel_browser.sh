#!/usr/bin/env bash
# The Linux program end to end against the practice game's web page in a real browser,
# on a private desktop (Xvfb and openbox):
# - on the DESK asked for: "window", the browser in an ordinary window with its tabs and
#   toolbar, on a display at 100 per cent, and the user's Ctrl+plus, twice, zooms the
#   page (Chromium 125 %, Firefox 120 %: its steps are 110, 120, 133 %); "maximised-125"
#   or "maximised-150", the browser maximised on a display scaled to 125 or 150 per cent
#   (Xft.dpi 120 or 144, the browser drawing at that scale), the user's Ctrl+plus once,
#   and vardel's window put by the user at the lower right, clear of the game;
# - vardel starts from a folder of its own (Quorin.ini and Vardel.log beside it) and comes
#   forward; the user brings the browser forward again, Vardel resets the zoom (the page
#   logs exactly one Ctrl+0, then on a scaled display the Ctrl+minus presses down to the
#   step that undoes the scale), the canvas is 848 pixels wide on the screen again, and
#   Vardel locates the game in the browser's window; on a maximised browser Vardel never
#   moves its window nor says the game is covered;
# - the AutoPlay face is found on the screen and clicked with the mouse, as a user would,
#   and Vardel plays one whole game up to "play again";
# - Vardel.log's statistics equal the page's log, and every press Vardel made reached the
#   canvas as a click of the game (none fell outside it);
# - Quorin.ini changed on disk is read again; Escape in Vardel's window ends it;
# - a screenshot of the desktop is kept.
# - on the desk "kit", the page drawn in another hand (art seed 7) on a display at 100 per
#   cent, and Vardel with the capture kit's set for that hand (SET, made by vardel-capture
#   from its screenshots) as its bitmaps folder: its start line names the set's learnt
#   letters, and it plays the game it could not see with its own pictures.
#   vardel_browser.sh chromium|firefox PRACTICE_HTML VARDEL OUT_DIR [DESK | kit SET]
# VARDEL is the built program, with its `reference-bitmaps` folder beside it, or the
# Debian package (vardel_<version>_amd64.deb): then it is tried as installed. Its files
# are unpacked (dpkg -x) into a throw-away root, OUT_DIR/root, which touches neither the
# machine's dpkg database nor /usr; /usr/bin/vardel of that root runs with OUT_DIR/home
# as its home and no XDG variables, reads Quorin.ini from ~/.config/vardel, writes
# Vardel.log to ~/.local/state/vardel (its start line names both), and nothing beside
# itself.
set -euo pipefail
usage() {
  echo "vardel_browser.sh: usage: vardel_browser.sh chromium|firefox PRACTICE_HTML VARDEL OUT_DIR [window|maximised-125|maximised-150|kit SET]" >&2
  exit 2
}
(($# >= 4 && $# <= 6)) || usage
desk=${5:-window} art_seed="" kit_set=""
case $desk in
  window) dpi=96 scale=1 user_zooms=2 ;;
  maximised-125) dpi=120 scale=1.25 user_zooms=1 ;;
  maximised-150) dpi=144 scale=1.5 user_zooms=0 ;;
  kit) dpi=96 scale=1 user_zooms=0 art_seed=7 kit_set=${6:-} ;;
  *) usage ;;
esac
# A set goes with the desk "kit", and only with it.
if [[ $desk == kit ]]; then (($# == 6)) || usage; else (($# <= 5)) || usage; fi
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/private-desktop.sh"
source "$root/scripts/lib/browser.sh"
source "$root/scripts/lib/vardel-x11.sh"
browser=$1
page=$(realpath "$2")
vardel=$(realpath "$3")
out=$4
# A seed whose first game is short.
seed=3
rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")
if [[ $vardel == *.deb ]]; then
  dpkg-deb -x "$vardel" "$out/root" || { echo "FAIL: $vardel could not be unpacked" >&2; exit 1; }
  program=$out/root/usr/bin
  reference_bitmaps=$out/root/usr/share/vardel
  vardel_env=(env -u XDG_CONFIG_HOME -u XDG_STATE_HOME HOME="$out/home")
  settings_folder=$out/home/.config/vardel
  vardel_log=$out/home/.local/state/vardel/Vardel.log
else
  program=$out/program
  vardel_env=(env)
  reference_bitmaps=$program/reference-bitmaps
  settings_folder=$program
  vardel_log=$program/Vardel.log
  vardel_program_folder "$vardel" "$program"
fi
# The fastest play speed; everything else as the program's defaults (always on top).
mkdir -p "$settings_folder"
printf '%s\r\n' "[SPEED]" "PlaySpeed:=1" >"$settings_folder/Quorin.ini"
[[ -z $kit_set ]] || cp -r "$kit_set/." "$settings_folder/bitmaps"

work=$(mktemp -d)
vardel_pid=""
cleanup() {
  [[ -f $out/desktop.png ]] || import -window root "$out/desktop.png" 2>/dev/null || true
  browser_console_json >"$out/console.jsonl" || true
  [[ -n $vardel_pid ]] && kill "$vardel_pid" 2>/dev/null || true
  browser_stop
  stop_private_desktop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() { fail_with_log "$browser $desk" "$1"; }
ok() { echo "ok ($browser, $desk) $*"; }
console_has() { browser_console_json | grep -Ec -- "$1" >/dev/null; }

# The canvas's width on the screen: the widest run between two pixels of the page's
# background (#eef1ec) in the row $1 of a screenshot.
canvas_width() {
  import -window root "$work/zoom.png"
  convert "$work/zoom.png" -crop "1280x1+0+$1" +repage txt:- |
    awk -F'[,: ]+' 'NR > 1 && /#EEF1EC/ { if (prev != "" && $1 - prev - 1 > best) best = $1 - prev - 1; prev = $1 }
                    END { print best + 0 }'
}

start_private_desktop "$work"
# The desktop's scale, as a desktop environment sets it for the programs it starts.
((dpi == 96)) || xrdb -merge <<<"Xft.dpi: $dpi"
browser_start "$browser" "file://$page?seed=$seed${art_seed:+&art-seed=$art_seed}" "$work/browser" 1200x1000 "$scale"
window=$(browser_window 30) || fail "no browser window shows the page within 30 s"
if [[ $desk == maximised-* ]]; then
  wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz || fail "the browser's window could not be maximised"
fi
# The canvas's width at the display's scale, at 100 per cent zoom. At 150 per cent it is
# wider than the screen's 1280 pixels leave it: then the row shows the page's background
# at its left and the canvas, not the background, near the screen's right edge.
start_width=$(awk -v s="$scale" 'BEGIN {print int(848 * s + 0.5)}')
pixel() { convert "$work/zoom.png" -format "%[hex:u.p{$1,$2}]" info:; }
canvas_at_start() {
  if ((start_width + 80 > 1280)); then
    (($(canvas_width 600) == 0)) && [[ $(pixel 20 600) == EEF1EC* && $(pixel 1200 600) != EEF1EC* ]]
  else
    (($(canvas_width 600) == start_width))
  fi
}
poll 30 canvas_at_start || fail "the page's canvas is $(canvas_width 600) pixels wide on the screen, not $start_width, after 30 s"

# The user's zoom: Ctrl+plus, in the browser's window.
xdotool windowactivate --sync "$window" 2>/dev/null || true
for ((i = 0; i < user_zooms; i++)); do
  xdotool key ctrl+plus
  sleep 0.5
done
if ((user_zooms > 0)); then
  zoomed=0
  for ((i = 0; i < 20; i++)); do
    sleep 0.25
    zoomed=$(canvas_width 600)
    ((zoomed > start_width + 50)) && break
  done
  ((zoomed > start_width + 50)) || fail "after Ctrl+plus the canvas is $zoomed pixels wide, not zoomed"
  ok "the user zoomed the page: the canvas is $zoomed pixels wide ($((zoomed * 100 / 848)) % of the page)"
fi
# The user narrows the window, so that Vardel's fits beside it on the 1280-pixel screen.
[[ $desk == maximised-* ]] || xdotool windowsize "$window" 1040 1000

# Vardel starts; its window shows wherever the manager puts it.
(cd "$program" && exec "${vardel_env[@]}" ./vardel) >"$out/vardel.out" 2>&1 &
vardel_pid=$!
poll 15 vardel_window >/dev/null || fail "vardel shows no window within 15 s"
poll 15 vardel_has '"event":"status"' || fail "vardel wrote no status within 15 s"
if [[ -n $kit_set ]]; then
  vardel_has '"ownBitmapsInUse":1,"lettersLearned":true' || fail "the start line does not name the kit's set and its letters"
  ok "Vardel reads the kit's set: one of its own pictures in use, the letters learnt"
fi
if [[ $desk == maximised-* ]]; then
  # The user puts Vardel's window at the lower right, over the page's empty part.
  xdotool windowmove --sync "$(vardel_window)" 1020 660 || fail "vardel's window could not be moved"
  vardel_place() { xwininfo -id "$(vardel_window)" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}'; }
  placed_at=$(vardel_place)
fi

# Vardel came forward at its start (it stays on top); the user brings the browser forward
# again, as from the taskbar. Nobody has asked for play yet: no key goes to the browser,
# whatever its zoom.
xdotool windowactivate "$window" 2>/dev/null || true
needs_zoom=$(((dpi != 96 || user_zooms > 0) ? 1 : 0))
if ((needs_zoom)); then
  poll 20 vardel_has '"text":"(Display scale [0-9]+ %: press AutoPlay to set the page zoom to [0-9]+ %|Searching for game area)"' ||
    fail "Vardel did not say it searches within 20 s"
  sleep 4
  ! console_has '"event":"key","key":"ctrl\+0"' || fail "Vardel sent Ctrl+0 before anyone asked for play"
  ok "before anyone asked for play, Vardel sent the browser no key: $(grep -o '"text":"[^"]*"' "$vardel_log" | tail -1)"
else
  poll 20 vardel_has '"text":"Monitoring game..."' || fail "Vardel did not locate the game within 20 s"
fi

# The user looks for the AutoPlay face on Vardel's window and clicks it: where the page
# cannot be read, Vardel brings the browser forward and sets its zoom first.
press_status=0
press_autoplay "$reference_bitmaps" "$vardel_log" || press_status=$?
((press_status != 1)) || fail "the AutoPlay face is not on the screen"
((press_status != 2)) || fail "auto-play did not start after five clicks on AutoPlay"
poll 20 vardel_has '"text":"Playing..."' || fail "Vardel did not play within 20 s"
ok "the AutoPlay face found on the screen and clicked: Vardel plays"
keys=""
expected_minus=$(case $dpi in 96) echo 0 ;; 120) echo 2 ;; 144) echo 4 ;; esac)
all_keys_logged() {
  keys=$(browser_console_json | grep -o '"key":"[a-z+0-9]*"' | tr '\n' ' ' || true)
  local after=${keys#*\"ctrl+0\"}
  (($(grep -o 'ctrl+0' <<<"$keys" | grep -c . || true) == needs_zoom)) &&
    (($(grep -o 'ctrl+minus' <<<"$after" | grep -c . || true) == expected_minus * needs_zoom))
}
# The page logs the keys a moment after they arrive: the user's own Ctrl+plus presses
# first, then Vardel's, all of them.
poll 10 all_keys_logged ||
  fail "the page logged these keys, not $needs_zoom Ctrl+0 and after it $((expected_minus * needs_zoom)) Ctrl+minus: $keys"
canvas_one_to_one() { (($(canvas_width 600) == 848)); }
poll 5 canvas_one_to_one || fail "after Vardel's zoom the canvas is $(canvas_width 600) pixels wide, not 848"
ok "Vardel pressed Ctrl+0 $needs_zoom times and Ctrl+minus $((expected_minus * needs_zoom)) times: the canvas is 848 pixels wide"
((needs_zoom == 0)) || vardel_has '"event":"zoom",' || fail "Vardel's log does not tell the zoom it set"

# One whole game, up to "play again" on its end panel: about two and a half minutes;
# six leave room for a loaded machine.
played_again() {
  browser_console_json | awk '/"panel","screen":"game-end"/ {n++} n == 1 && /"hit":"play-again"/ {found = 1} END {exit !found}'
}
poll 360 played_again || fail "no whole game with \"play again\" within six minutes"
ok "Vardel played a whole game and pressed \"play again\""
import -window root "$out/desktop.png"
# Quorin.ini edited by hand while Vardel runs: read again within a few seconds.
printf '%s\r\n' "[SPEED]" "PlaySpeed:=3" >"$settings_folder/Quorin.ini"
poll 5 vardel_has '"event":"settingsLoaded","settings":\{"PlaySpeed":3,' ||
  fail "Vardel did not read Quorin.ini again within 5 s of its change"
ok "Quorin.ini changed on disk is read again"
# Escape in Vardel's window closes it, as on Windows. Vardel so stops first, so that it
# presses no more; a press it made last reaches the page's log a moment later.
# Vardel closes on the key's press, as Windows does, so xdotool's release may find the
# window gone: whether it closed is what counts.
window=$(vardel_window)
[[ -n $window ]] || fail "Vardel's window is not there to send Escape to"
xdotool key --window "$window" Escape 2>/dev/null || true
vardel_gone() { ! kill -0 "$vardel_pid" 2>/dev/null; }
poll 10 vardel_gone || fail "Escape in Vardel's window did not end it within 10 s"
wait "$vardel_pid" 2>/dev/null || true
vardel_pid=""
vardel_has '"event":"exit"' || fail "Vardel's log has no exit line after Escape"
ok "Escape in Vardel's window closes it and ends the program"
pressed() { grep -c '"event":"click"' "$vardel_log" || true; }
received() { browser_console_json >"$out/console.jsonl" && { grep -c '"event":"click"' "$out/console.jsonl" || true; }; }
presses_received() { (($(pressed) == $(received))); }
poll 15 presses_received || fail "Vardel pressed $(pressed) times, but the page's canvas received $(received) clicks in 15 s"

# The statistics against the page's own log: every end panel up to the first game's end.
read -r truth_best truth_tokens < <(awk -F'[:,}]' '
  /"event":"panel"/ && n < 1 {
    for (i = 1; i <= NF; i++) { if ($i == "\"score\"") s = $(i + 1); if ($i == "\"tokens\"") t = $(i + 1) }
    if (s > best) best = s; tokens += t
    if ($0 ~ /"screen":"game-end"/) n++
  }
  END {print best + 0, tokens + 0}' "$out/console.jsonl")
counted=$(grep '"finishedGame":true' "$vardel_log" | sed -n 1p)
echo "   the page's log: best score $truth_best, tokens $truth_tokens"
echo "   Vardel.log: $counted"
[[ $counted == *"\"games\":1,\"hiScore\":$truth_best,\"tokensTotal\":$truth_tokens}"* ]] ||
  fail "Vardel's statistics differ from the page's log"
ok "Vardel's log shows Games 1, the best score and the tokens of the page's log"

if [[ $desk == maximised-* ]]; then
  ! grep -q '"event":"windowAside"' "$vardel_log" || fail "Vardel moved its window: $(grep '"event":"windowAside"' "$vardel_log")"
  ! grep -q '"text":"Game covered by' "$vardel_log" || fail "Vardel said $(grep -o '"text":"Game covered by[^"]*"' "$vardel_log" | head -1)"
  ok "Vardel's window stayed where the user put it ($placed_at), and the game was never said to be covered"
fi

outside=$(grep '"event":"click"' "$vardel_log" | grep -c '"inGame":false' || true)
echo "   Vardel pressed $(pressed) times, the page's canvas received $(grep -c '"event":"click"' "$out/console.jsonl") clicks"
((outside == 0)) || fail "$outside presses were outside the game"
ok "every press of Vardel's reached the page's canvas"
if [[ $vardel == *.deb ]]; then
  start=$(grep -m1 '"event":"start"' "$vardel_log")
  [[ $start == *'"settings":{"PlaySpeed":1,'* &&
     $start == *"\"folders\":{\"settings\":\"$settings_folder/\",\"log\":\"${vardel_log%/Vardel.log}/\",\"besideProgram\":false}"* ]] ||
    fail "the start line does not show PlaySpeed 1 and the XDG folders: $start"
  beside=$(ls -A "$program")
  [[ $beside == vardel ]] || fail "files appeared beside the installed program: $beside"
  ok "installed, vardel read ~/.config/vardel/Quorin.ini, wrote ~/.local/state/vardel/Vardel.log, nothing beside itself"
fi
echo "PASS ($browser): vardel played the web page; the desktop in $out/desktop.png"
