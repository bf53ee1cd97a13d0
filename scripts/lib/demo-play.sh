#!/usr/bin/env bash
# The demo's play, inside the Wine environment of tests/wine/with-wine-env.sh: starts
# practice.exe and vardel.exe, moves Vardel's window beside the game, presses AutoPlay
# with the mouse as a user would and lets it play two games. Takes a picture of the
# screen at every screen change of the game and twice a second for the animation, and a
# picture of Vardel's window at the end, and Vardel's log as a page (OUT/report.html,
# by vardel-report.exe). Leaves the logs in OUT/run.
#   demo-play.sh OUT_DIR VERDICT_FILE
set -euo pipefail
out=$1
verdict=$2
VARDEL_EXE=build/mingw/app/win32/vardel.exe
PRACTICE_EXE=build/mingw/practice/win32/practice.exe
HAND_EXE=build/mingw/tests/wine/user-hand.exe
REPORT_EXE=build/mingw/tools/report/vardel-report.exe
WORK=$out/run
source tests/wine/vardel_e2e_lib.sh
source scripts/lib/demo-record.sh
frames=$WORK/frames
mkdir -p "$frames"
# Both windows: the game at (40, 30), Vardel moved to x 940.
scene=1180x670+0+0

say() { echo "  $*"; }

write_settings "[SPEED]" "PlaySpeed:=1"
say "starting the practice game and Vardel"
start_practice 3
start_vardel
wait_for_line '"text":"Monitoring game\.\.\."' 30 || fail "Vardel did not find the game"
say "Vardel found the game; pressing AutoPlay"
hand click --title "$vardel_title" --control 1003 || fail "the AutoPlay button could not be clicked"

played_two() {
  awk '/"panel","screen":"game-end"/ {n++} n == 2 && /"hit":"play-again"/ {found = 1} END {exit !found}' "$practice_log"
}
start=$SECONDS
record_until played_two 600
sleep 1
hand shot --title "$vardel_title" --out "$(winepath -w "$WORK/vardel.bmp")" || fail "no picture of Vardel's window"
convert "$WORK/vardel.bmp" -scale 200% "$out/vardel-window.png"
hand click --title "$vardel_title" --control 1003 >/dev/null || true
wait_for_line '"event":"autoPlay","on":false' 10 || true
logs=("$(winepath -w "$vardel_log")")
[[ -f $vardel_log.1 ]] && logs=("$(winepath -w "$vardel_log.1")" "${logs[@]}")
if wine "$REPORT_EXE" "${logs[@]}" --out "$(winepath -w "$out/report.html")" >"$WORK/report.txt" 2>&1; then
  say "Vardel's log as a page: $out/report.html"
else
  rm -f "$out/report.html"
  say "the log's page could not be made: $(tr -d '\r' <"$WORK/report.txt" | tail -1)"
fi
say "two games played in $((SECONDS - start)) s; making the animation"
make_animation
echo done >"$verdict"
