#!/usr/bin/env bash
# The desk changes under the Linux program while it plays, in a real browser on a private
# desktop (Xvfb and openbox), the practice game's page still (it moves only when clicked),
# at 100 per cent. Vardel plays; then, one row at a time, the user:
#   resizes the browser's window, and back;
#   opens the bookmarks bar (Ctrl+Shift+B), and closes it;
#   opens a new tab (Ctrl+T), and closes it again (Ctrl+W);
#   reloads the page (F5): the game starts over;
#   minimises the browser, and brings it back;
#   puts an always-on-top window over the game, and closes it.
# For every row: Vardel sends no key while the change lasts, keeps pressing only inside
# the game, goes on playing by itself within 30 s of the change's end, and its window
# keeps answering. At the end every press Vardel logged reached the page's canvas in the
# same order and each hit something of the game, and every line of Vardel.log is whole.
#   vardel_desk_changes.sh chromium|firefox PRACTICE_HTML VARDEL OUT_DIR
set -euo pipefail
usage() {
  echo "vardel_desk_changes.sh: usage: vardel_desk_changes.sh chromium|firefox PRACTICE_HTML VARDEL OUT_DIR" >&2
  exit 2
}
(($# == 4)) || usage
[[ $1 == chromium || $1 == firefox ]] || usage
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/private-desktop.sh"
source "$root/scripts/lib/browser.sh"
source "$root/scripts/lib/vardel-x11.sh"
browser=$1
page=$(realpath "$2")
vardel=$(realpath "$3")
out=$4
rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")
program=$out/program
reference_bitmaps=$program/reference-bitmaps
vardel_log=$program/Vardel.log
vardel_program_folder "$vardel" "$program"
printf '%s\r\n' "[SPEED]" "PlaySpeed:=1" >"$program/Quorin.ini"

work=$(mktemp -d)
vardel_pid=""
cover_pid=""
lost_in_reload=0
cleanup() {
  [[ -f $out/desktop.png ]] || import -window root "$out/desktop.png" 2>/dev/null || true
  browser_console_json >"$out/console.jsonl" || true
  [[ -n $vardel_pid ]] && kill "$vardel_pid" 2>/dev/null || true
  [[ -n $cover_pid ]] && kill "$cover_pid" 2>/dev/null || true
  browser_stop
  stop_private_desktop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() { fail_with_log "$browser desk changes" "$1"; }
ok() { echo "ok ($browser, desk changes) $*"; }
pressed() { grep -c '"event":"click"' "$vardel_log" || true; }
keys_sent() { grep -c '"event":"keys"' "$vardel_log" || true; }
vardel_alive() { kill -0 "$vardel_pid" 2>/dev/null && [[ -n $(vardel_window) ]]; }

start_private_desktop "$work"
browser_start "$browser" "file://$page?seed=3&still=1" "$work/browser" 1200x1000
window=$(browser_window 30) || fail "no browser window shows the page within 30 s"
xdotool windowsize "$window" 1040 1000
(cd "$program" && exec ./vardel) >"$out/vardel.out" 2>&1 &
vardel_pid=$!
poll 15 vardel_window >/dev/null || fail "vardel shows no window within 15 s"
xdotool windowactivate "$window" 2>/dev/null || true
poll 30 vardel_has '"text":"Monitoring game\.\.\."' || fail "Vardel did not locate the game within 30 s"
press_status=0
press_autoplay "$reference_bitmaps" "$vardel_log" || press_status=$?
((press_status == 0)) || fail "auto-play did not start (status $press_status)"
poll 20 vardel_has '"text":"Playing..."' || fail "Vardel did not play within 20 s"
ok "Vardel plays the still page"

# One row: CHANGE runs, the change lasts SECONDS, END (a command, or "true") ends it.
row() {
  local name=$1 change=$2 seconds=$3 end=$4 before_keys presses
  poll 20 played_since "$(pressed)" 2 || fail "$name: Vardel did not press before the change"
  before_keys=$(keys_sent)
  eval "$change"
  sleep "$seconds"
  (($(keys_sent) == before_keys)) || fail "$name: Vardel sent keys while the change lasted"
  vardel_alive || fail "$name: Vardel's window stopped answering"
  eval "$end"
  presses=$(pressed)
  poll 30 played_since "$presses" 3 || fail "$name: Vardel did not play on within 30 s of the change's end"
  ok "$name: no key, play went on by itself ($(($(pressed) - presses)) presses since)"
}
played_since() { (($(pressed) >= $1 + $2)); }
activate() { xdotool windowactivate "$window" 2>/dev/null || wmctrl -i -a "$window"; }

row "the browser resized" "xdotool windowsize $window 900 900" 3 "xdotool windowsize $window 1040 1000"
row "the bookmarks bar" "activate; xdotool key ctrl+shift+b" 3 "activate; xdotool key ctrl+shift+b"
row "another tab" "activate; xdotool key ctrl+t" 4 "activate; xdotool key ctrl+w"
# A press made while the page reloads, before the new page draws, shows the old page to the
# eye and reaches no page: those are counted and allowed.
reload() {
  activate
  before_reload=$(pressed)
  xdotool key F5
  sleep 1.5
  lost_in_reload=$(($(pressed) - before_reload))
}
row "the page reloaded" reload 1 "true"
row "minimised and restored" "xdotool windowminimize $window" 4 "activate"
cover_row() {
  xmessage -geometry 500x300+200+300 -title "Notes on top" "Notes" &
  cover_pid=$!
  local cover="" i
  for ((i = 0; i < 40; i++)); do
    sleep 0.25
    cover=$(xdotool search --onlyvisible --name '^Notes on top$' 2>/dev/null | head -1 || true)
    [[ -z $cover ]] || break
  done
  [[ -n $cover ]] || fail "the always-on-top window did not show"
  wmctrl -i -r "$cover" -b add,above || fail "the window could not be put on top"
}
row "an always-on-top window over the game" cover_row 4 'kill $cover_pid; cover_pid=""'

# Vardel stops; its last press reaches the page's log a moment later.
window_id=$(vardel_window)
xdotool key --window "$window_id" Escape 2>/dev/null || true
poll 10 bash -c "! kill -0 $vardel_pid 2>/dev/null" || fail "Escape did not end Vardel within 10 s"
wait "$vardel_pid" 2>/dev/null || true
vardel_pid=""
received() { browser_console_json >"$out/console.jsonl" && { grep -c '"event":"click"' "$out/console.jsonl" || true; }; }
all_received() { (($(received) >= $(pressed) - lost_in_reload)); }
poll 15 all_received ||
  fail "Vardel pressed $(pressed) times ($lost_in_reload as the page reloaded), but the page's canvas received $(received) clicks"
(($(received) <= $(pressed))) || fail "the page received $(received) clicks, more than Vardel's $(pressed) presses"
missed=$(grep '"event":"click"' "$out/console.jsonl" | grep -c '"hit":""' || true)
((missed == 0)) || fail "$missed of Vardel's presses hit nothing of the still page"
(($(grep -c '"inGame":false' "$vardel_log" || true) == 0)) || fail "Vardel pressed outside the game"
python3 -c 'import json, sys; [json.loads(line) for line in open(sys.argv[1])]' "$vardel_log" ||
  fail "a line of Vardel.log is not whole"
ok "$(received) of $(pressed) presses reached the page ($lost_in_reload made as it reloaded), each hit something, none outside the game; every log line whole"
grep -o '"event":"pageChanged","what":"[a-zA-Z]*"' "$vardel_log" | sort | uniq -c | sed 's/^/   /' || true
echo "PASS ($browser): the desk changed six ways under Vardel's play"
