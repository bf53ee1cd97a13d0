#!/usr/bin/env bash
# The Linux program's diagnostics folder end to end, with no game on a private desktop
# (Xvfb and openbox): the first click on the AutoPlay face finds no game and writes
# `Vardel-diagnostics-*` beside the program by itself (the whole screen captured, its
# overlay, every window with Vardel's own named as such), line 0 and the log say where;
# a second click writes nothing, Ctrl+S in Vardel's window does. About 10 s.
#   vardel_sees.sh VARDEL OUT_DIR
# VARDEL is the built program, with its `reference-bitmaps` folder beside it.
set -euo pipefail
if (($# != 2)); then
  echo "vardel_sees.sh: usage: vardel_sees.sh VARDEL OUT_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/private-desktop.sh"
source "$root/scripts/lib/vardel-x11.sh"
vardel=$(realpath "$1")
out=$2
rm -rf "$out"
program=$out/program
vardel_log=$program/Vardel.log
vardel_program_folder "$vardel" "$program"

work=$(mktemp -d)
vardel_pid=""
cleanup() {
  [[ -n $vardel_pid ]] && kill "$vardel_pid" 2>/dev/null || true
  stop_private_desktop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() { fail_with_log "vardel sees" "$1"; }
ok() { echo "ok (vardel sees) $*"; }
folders() { find "$program" -maxdepth 1 -type d -name 'Vardel-diagnostics-*' | sort; }
saved_count() { grep -c '"event":"diagnostics".*"ok":true' "$vardel_log" || true; }
saved_at_least() { (($(saved_count) >= $1)); }

start_private_desktop "$work"
(cd "$program" && exec ./vardel) >"$out/vardel.out" 2>&1 &
vardel_pid=$!
poll 15 vardel_window >/dev/null || fail "vardel shows no window within 15 s"
poll 15 vardel_has '"event":"status"' || fail "vardel wrote no status within 15 s"

# No game: the click on AutoPlay finds none and writes the folder by itself. The waits for
# a press and a save leave a minute: the test command runs this beside games in real time
# at a higher priority, and there a save once ended just after a wait of 15 s.
click_autoplay "$program/reference-bitmaps" || fail "the AutoPlay face is not on the screen"
poll 60 saved_at_least 1 || fail "a click on AutoPlay with no game wrote no diagnostics folder within 60 s"
vardel_has '"event":"status","text":"Saved in Vardel-diagnostics-' || fail "line 0 did not say where"
folder=$(folders | head -1)
[[ -n $folder ]] || fail "no Vardel-diagnostics-* folder beside the program"
vardel_has "\"event\":\"diagnostics\",\"folder\":\"$(basename "$folder")\",\"ok\":true" ||
  fail "the log does not name $(basename "$folder")"
for file in capture.png overlay.png windows.json seen.json system.json log.txt; do
  [[ -s $folder/$file ]] || fail "$file is missing or empty in $(basename "$folder")"
done
python3 "$root/tests/support/no_game_folder.py" "$folder" Vardel 1.2 ||
  fail "the folder written with no game does not hold what it should"
[[ $(identify -format '%wx%h' "$folder/capture.png") == 1280x1024 ]] || fail "capture.png is not the whole 1280 x 1024 screen"
ok "a click on AutoPlay with no game wrote $(basename "$folder")"

# A second press in the same start writes nothing by itself: once the log shows it
# handled, and a moment after, there is still one folder. Ctrl+S always writes one: then
# there are exactly two. The pointer leaves the face first, which shows highlighted under
# it.
xdotool mousemove 0 0
click_autoplay "$program/reference-bitmaps" || fail "the AutoPlay face is not on the screen for a second click"
presses_logged() { (($(grep -c '"event":"noGame"' "$vardel_log" || true) >= 2)); }
poll 60 presses_logged || fail "the second press on AutoPlay with no game was not logged"
sleep 1
(($(folders | wc -l) == 1 && $(saved_count) == 1)) ||
  fail "$(folders | wc -l) folders and $(saved_count) saves logged after a second press, not 1"
xdotool windowactivate --sync "$(vardel_window)" key ctrl+s 2>/dev/null || fail "Ctrl+S could not be typed"
poll 60 saved_at_least 2 || fail "Ctrl+S wrote no diagnostics folder within 60 s"
(($(folders | wc -l) == 2)) || fail "$(folders | wc -l) folders after a second press and Ctrl+S, not 2"
ok "a second press wrote no folder; Ctrl+S did"
import -window root "$out/desktop.png"
echo "PASS (vardel sees): the folders in $program"
