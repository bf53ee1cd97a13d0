#!/usr/bin/env bash
# End to end: vardel.exe plays practice.exe as a player would have it. A click on
# AutoPlay plays two whole games; Collapse and Expand on the way restore the layout (and
# keep Show Hint disabled while auto-play runs); Vardel's log and its window show the
# games, best score and tokens of the game's own log; holding the mouse button still for
# three seconds stops auto-play; closing the game during auto-play stops it with "Game
# Not Found" and no click after; the game's log holds every press Vardel made while the
# game was open.
#   vardel_plays.sh VARDEL_EXE PRACTICE_EXE USER_HAND_EXE WORK_DIR   (in the environment of with-wine-env.sh)
set -euo pipefail
VARDEL_EXE=$1 PRACTICE_EXE=$2 HAND_EXE=$3 WORK=$4
source "$(dirname "$0")/vardel_e2e_lib.sh"

write_settings "[SPEED]" "PlaySpeed:=1"
start_practice 3
start_vardel
wait_for_line '"text":"Monitoring game\.\.\."' 30 || fail "the status never reached \"Monitoring game...\""
ok "the status reaches \"Monitoring game...\""

hand click --title "$vardel_title" --control 1003 || fail "the AutoPlay button could not be clicked"
wait_for_line '"event":"autoPlay","on":true' 10 || fail "auto-play did not start"
ok "a click on AutoPlay starts auto-play"

# Collapse and Expand while auto-play runs.
buttons=(1003 1004 1005 1006)
# The window's size "w h", then each button's rectangle "x y w h".
layout() {
  local id
  hand find --title "$vardel_title" | sed -n 1p | cut -d' ' -f3-4
  for id in "${buttons[@]}"; do control_state "$id" | cut -d' ' -f1-4; done
}
layout_is() { [[ $(layout) == "$1" ]]; }
before=$(layout || true)
awk 'NR == 1 && NF == 2 || NR > 1 && NF == 4 {n++} END {exit !(NR == 5 && n == 5)}' <<<"$before" ||
  fail "the window's size and its buttons' rectangles could not all be read:
$before"
expected_collapsed=$(awk 'NR == 1 {print $1, $2 - 232; next} {print $1, $2 - 232, $3, $4}' <<<"$before")
hand click --title "$vardel_title" --control 1006 || fail "Collapse could not be clicked"
poll 15 layout_is "$expected_collapsed" || fail "Collapse: expected
$expected_collapsed
got
$(layout)"
hand click --title "$vardel_title" --control 1006 || fail "Expand could not be clicked"
poll 15 layout_is "$before" || fail "Expand did not restore the layout: before
$before
after
$(layout)"
[[ $(control_state 1004) == *" disabled "* ]] || fail "Show Hint is enabled after Expand while auto-play runs"
ok "Collapse moves the buttons and the window's bottom up by 232 px, Expand restores them exactly; Show Hint stays disabled"

# Two whole games, and "Play again" pressed after the second.
finished_games() { grep -c '"event":"panel","screen":"game-end"' "$practice_log" || true; }
played_again_after_second() {
  awk '/"panel","screen":"game-end"/ {n++} n == 2 && /"hit":"play-again"/ {found = 1} END {exit !found}' "$practice_log"
}
# Two games take about six minutes; ten leave room for a loaded machine and stay well
# inside the test's time-out.
poll 600 played_again_after_second ||
  fail "no two games with \"Play again\" after the second within 600 s; the practice log shows $(finished_games) finished games"
ok "auto-play played two games and pressed \"Play again\""

# The statistics against the game's own log: every end panel up to the second game's.
check_statistics_against_log 2
ok "Vardel's log shows Games 2, the best score and the tokens of the game's log"
hand shot --title "$vardel_title" --out "$(winepath -w "$WORK/vardel-after-two-games.bmp")" || fail "no screenshot"
ok "a screenshot of Vardel's window is kept as $WORK/vardel-after-two-games.bmp"

# Hold the primary button still on the display panel (not AutoPlay): three seconds is the
# rule, checked once an auto-play tick; six seconds leave room for a late tick on a loaded
# machine.
hand hold --title "$vardel_title" --at 110 100 --ms 6000 || fail "the hold did not happen"
wait_for_line '"event":"autoPlay","on":false,"reason":"hold"' 5 || fail "holding the button did not stop auto-play"
ok "holding the mouse button still for three seconds stops auto-play"

# The game window closed during auto-play. AutoPlay starts only on a located game; while
# the location is still searching a user clicks again.
started_twice() { (($(grep -c '"event":"autoPlay","on":true' "$vardel_log" || true) >= 2)); }
for ((attempt = 0; attempt < 10; attempt++)); do
  hand click --title "$vardel_title" --control 1003 || fail "the AutoPlay button could not be clicked again"
  poll 3 started_twice && break
done
started_twice || fail "auto-play did not start a second time"
closed_at=$(($(line_count) + 1))
hand close --title "$practice_title" || fail "practice.exe could not be closed"
wait_for_line '"event":"autoPlay","on":false,"reason":"gameLost"' 15 "$vardel_log" "$closed_at" ||
  fail "auto-play did not stop when the game closed"
wait_for_line '"text":"Game Not Found"' 10 "$vardel_log" "$closed_at" ||
  fail "the status did not become \"Game Not Found\" after the game closed"
stopped_at=$(grep -n '"reason":"gameLost"' "$vardel_log" | tail -1 | cut -d: -f1)
sleep 5
clicks_after=$(tail -n +"$stopped_at" "$vardel_log" | grep -c '"event":"click"' || true)
((clicks_after == 0)) || fail "$clicks_after clicks after the game window closed"
ok "closing the game stops auto-play with \"Game Not Found\", and no click follows"

# Up to the close, by the game's own log: the game received Vardel's presses in order,
# each where Vardel pressed (the page's point is the screen's less one offset), every one
# made before the close began and none that Vardel did not make before it stopped; a press
# already on its way as the window goes may find no game under it. The game takes a press
# from its queue a moment after it was made.
clicks_up_to() { head -n "$1" "$vardel_log" | grep -c '"event":"click"' || true; }
pressed_before=$(clicks_up_to $((closed_at - 1)))
pressed_until_stop=$(clicks_up_to "$stopped_at")
received() { grep -c '"event":"click"' "$practice_log" || true; }
all_received() { (($(received) >= pressed_before)); }
poll 10 all_received || true
echo "   Vardel pressed $pressed_before times before the close ($pressed_until_stop until it stopped), the game received $(received) clicks"
(($(received) >= pressed_before && $(received) <= pressed_until_stop)) ||
  fail "Vardel pressed $pressed_before times before the close and $pressed_until_stop until it stopped, but the game received $(received) clicks"
points() { grep '"event":"click"' "$1" | sed -E 's/.*"x":(-?[0-9]+),"y":(-?[0-9]+).*/\1 \2/'; }
astray=$(paste -d' ' <(points "$vardel_log" | head -n "$(received)") <(points "$practice_log") |
  awk 'NR == 1 {dx = $1 - $3; dy = $2 - $4}
       ($1 - $3 != dx || $2 - $4 != dy) && !first {first = "press " NR " at " $1 ", " $2 " on the screen, click at " $3 ", " $4 " on the page"}
       END {print first}')
[[ -z $astray ]] || fail "the game's clicks are not Vardel's presses in order, each at one offset: $astray"
outside=$(head -n "$((closed_at - 1))" "$vardel_log" | grep '"event":"click"' | grep -c '"inGame":false' || true)
((outside == 0)) || fail "$outside of Vardel's clicks were outside the game window"
ok "every click Vardel made while the game was open reached the game"
