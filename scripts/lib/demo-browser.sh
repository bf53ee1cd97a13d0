#!/usr/bin/env bash
# The demo's play on Linux: the practice game's web page in a real browser and the Linux
# program on $DISPLAY when it is set, else on a private desktop (Xvfb and openbox).
# Starts the browser and vardel, brings the browser forward, presses AutoPlay with the
# mouse as a user would and lets Vardel play two games. Takes the same pictures as the
# Windows demo and leaves the logs in OUT/run: Vardel's beside the program, the page's
# console lines as practice.log.
#   demo-browser.sh OUT_DIR VERDICT_FILE chromium|firefox
set -euo pipefail
out=$1
verdict=$2
browser=$3
WORK=$out/run
work=$WORK
program_dir=$WORK/program
vardel_log=$program_dir/Vardel.log
practice_log=$WORK/practice.log
frames=$WORK/frames
source scripts/lib/private-desktop.sh
source scripts/lib/browser.sh
source scripts/lib/vardel-x11.sh
source scripts/lib/demo-record.sh

rm -rf "$WORK"
mkdir -p "$program_dir"
cp build/native/app/x11/vardel "$program_dir/"
cp -r build/native/app/x11/reference-bitmaps "$program_dir/"
printf '%s\r\n' "[SPEED]" "PlaySpeed:=1" >"$program_dir/Quorin.ini"
vardel_pid=""
cleanup() {
  [[ -n $vardel_pid ]] && kill "$vardel_pid" 2>/dev/null || true
  browser_stop
  stop_private_desktop
}
trap cleanup EXIT
say() { echo "  $*"; }
fail() {
  echo "FAIL: $*" >&2
  [[ -s $vardel_log ]] && tail -n 20 "$vardel_log" >&2
  exit 1
}
vardel_has() { grep -Ec -- "$1" "$vardel_log" >/dev/null 2>&1; }

[[ -n ${DISPLAY:-} ]] || start_private_desktop "$WORK"
# The browser at the screen's corner, narrow enough for Vardel's window beside it.
scene=1280x1024+0+0
say "starting $browser with the practice game's page, and Vardel"
browser_start "$browser" "file://$PWD/build/web/practice.html?seed=3" "$WORK/browser"
window=$(browser_window 30) || fail "no browser window shows the page within 30 s"
xdotool windowmove "$window" 0 0 windowsize "$window" 1040 1000
(cd "$program_dir" && exec ./vardel) >"$WORK/vardel.out" 2>&1 &
vardel_pid=$!
poll 15 vardel_has '"event":"status"' || fail "vardel wrote no status within 15 s"
xdotool windowactivate "$window" 2>/dev/null || true
poll 30 vardel_has '"text":"Monitoring game\.\.\."' || fail "Vardel did not find the game"
say "Vardel found the game; pressing AutoPlay"
press_autoplay "$program_dir/reference-bitmaps" "$vardel_log" || fail "auto-play did not start (the face was not found or did not answer)"

# The page's console lines are the game's log.
played_two() {
  browser_console_json >"$practice_log"
  awk '/"panel","screen":"game-end"/ {n++} n == 2 && /"hit":"play-again"/ {found = 1} END {exit !found}' "$practice_log"
}
start=$SECONDS
record_until played_two 600
sleep 1
import -window "$(vardel_window)" "$WORK/vardel.png" && convert "$WORK/vardel.png" -scale 200% "$out/vardel-window.png" ||
  fail "no picture of Vardel's window"
say "two games played in $((SECONDS - start)) s; making the animation"
make_animation
echo done >"$verdict"
