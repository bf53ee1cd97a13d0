#!/usr/bin/env bash
# End to end under the window manager: Vardel's window left over the game, as a user or
# the manager may leave it (it is always on top). Vardel puts it beside the game instead
# of playing blind; a click on AutoPlay plays a whole game; no press lands anywhere but in
# the game (the game's log holds every press Vardel made); the window ends beside the
# game, and is moved aside again at the next start after the user put it back.
#   vardel_covered.sh VARDEL_EXE PRACTICE_EXE USER_HAND_EXE WORK_DIR   (in the environment of with-wine-env.sh)
set -euo pipefail
VARDEL_EXE=$1 PRACTICE_EXE=$2 HAND_EXE=$3 WORK=$4
source "$(dirname "$0")/vardel_e2e_lib.sh"

# Over the middle of the game's page (the game's outer rectangle is 40, 30, 856 x 627):
# the title screen's start button, the seed choice and the lawn's middle.
cover_left=320 cover_top=220

rect() { hand find --title "$1" | sed -n 1p; }
# The outer rectangles "x y w h" $1 and $2 share no pixel.
apart() {
  local ax ay aw ah bx by bw bh
  read -r ax ay aw ah <<<"$1"
  read -r bx by bw bh <<<"$2"
  ((ax + aw <= bx || bx + bw <= ax || ay + ah <= by || by + bh <= ay))
}
vardel_beside_game() { apart "$(rect "$vardel_title")" "$(rect "$practice_title")"; }
autoplay_starts() { grep -c '"event":"autoPlay","on":true' "$vardel_log" || true; }
started_more_than() { (($(autoplay_starts) > $1)); }
# Clicks AutoPlay until auto-play has started once more than $1 times (a click finds no
# located game while the window that covered it has only just moved).
start_autoplay() {
  local attempt
  for ((attempt = 0; attempt < 5; attempt++)); do
    hand click --title "$vardel_title" --control 1003 || fail "the AutoPlay button could not be clicked"
    poll 5 started_more_than "$1" && return 0
  done
  fail "auto-play did not start after five clicks on AutoPlay"
}

write_settings "[SPEED]" "PlaySpeed:=1"
start_practice 3
launch_vardel
wait_for_line '"event":"status"' 15 || fail "vardel.exe wrote no status in 15 s"
move_vardel_to "$cover_left" "$cover_top"
dragged_at=$(line_count)
ok "Vardel's window dragged over the game: $(rect "$vardel_title") over $(rect "$practice_title")"

start_autoplay 0
wait_for_line '"event":"windowAside"' 10 "$vardel_log" "$dragged_at" ||
  fail "Vardel did not move its window off the game"
poll 10 vardel_beside_game || fail "Vardel's window $(rect "$vardel_title") still covers the game $(rect "$practice_title")"
ok "Vardel moved its window beside the game: $(rect "$vardel_title")"

# A whole game, up to its end panel; about three minutes, eight leave room for a loaded
# machine and stay well inside ctest's time-out.
game_ended() { grep -q '"event":"panel","screen":"game-end"' "$practice_log"; }
poll 480 game_ended || fail "no game ended within eight minutes"
ok "auto-play played a whole game"

hand click --title "$vardel_title" --control 1003 || fail "the STOP button could not be clicked"
wait_for_line '"event":"autoPlay","on":false' 10 || fail "auto-play did not stop"
# The game logs a press when it takes it from its queue, a moment after Vardel made it.
pressed() { grep -c '"event":"click"' "$vardel_log" || true; }
received() { grep -c '"event":"click"' "$practice_log" || true; }
presses_received() { (($(pressed) == $(received))); }
poll 10 presses_received || fail "Vardel pressed $(pressed) times, but the game received $(received) clicks in 10 s"
echo "   Vardel pressed $(pressed) times, the game received $(received) clicks"
outside=$(grep '"event":"click"' "$vardel_log" | grep -c '"inGame":false' || true)
((outside == 0)) || fail "$outside of Vardel's presses were not on the game"
vardel_beside_game || fail "Vardel's window $(rect "$vardel_title") covers the game at the end"
ok "every press of Vardel's landed in the game, and its window stays beside the game"

# The user puts the window back over the game; the next start moves it aside again.
drag_window_to "$vardel_title" "$cover_left" "$cover_top" || fail "vardel.exe's window could not be moved back"
poll 5 vardel_at "$cover_left" "$cover_top" || fail "Vardel's window did not stay where the user put it"
back_at=$(line_count)
start_autoplay 1
wait_for_line '"event":"windowAside"' 10 "$vardel_log" "$back_at" ||
  fail "the next start of auto-play did not move Vardel's window off the game"
poll 10 vardel_beside_game || fail "Vardel's window $(rect "$vardel_title") covers the game after the second start"
ok "the next start of auto-play moves Vardel's window beside the game again"
