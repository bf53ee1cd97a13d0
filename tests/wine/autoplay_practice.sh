#!/usr/bin/env bash
# End to end: vardel-autoplay plays the running practice.exe with the assistant's own
# eyes and hands, from the title to the end of a game and on to the next title. The
# game's log tells what happened.
#   autoplay_practice.sh PRACTICE_EXE AUTOPLAY_EXE LOG   (in the environment of with-wine-env.sh)
# The game is still (its lawns end by clicks and are never lost), so that one game shows
# every kind of screen, and every one must show. (vardel.exe's own end-to-end test plays
# the living game.)
set -euo pipefail
source "$(dirname "$0")/waits_lib.sh"
practice_exe=$1
autoplay_exe=$2
log=$3
# A game of the still practice game takes about 45 s; vardel-autoplay is told to stop once
# the game's log shows the title after the game's end, and would end by itself after this.
seconds=150
rm -f "$log"
work=$(mktemp -d)

wine "$practice_exe" --seed 3 --still --log "$log" >/dev/null 2>&1 &
practice_pid=$!
autoplay_pid=""
cleanup() {
  if [[ -n "$autoplay_pid" ]]; then kill "$autoplay_pid" 2>/dev/null || true; fi
  kill "$practice_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  local file
  for file in "$log.steps" "$log"; do
    echo "--- the last 40 lines of $file" >&2
    tail -n 40 "$file" >&2 || true
  done
  exit 1
}
title_after_game_end() {
  awk '/"screen":"game-end"/ {ended = 1} ended && /"screen":"title"/ {found = 1} END {exit !found}' "$log" 2>/dev/null
}
sleep 3
# Its standard input is a pipe this shell holds open; a line on it tells it to stop.
mkfifo "$work/stop"
wine "$autoplay_exe" --seconds "$seconds" --speed 1 --stop-on-input <"$work/stop" >"$log.steps" 2>&1 &
autoplay_pid=$!
exec {stop}>"$work/stop"
for ((i = 0; i < seconds * 10; i++)); do
  title_after_game_end && break
  kill -0 "$autoplay_pid" 2>/dev/null || break
  sleep 0.1
done
echo stop >&"$stop"
exec {stop}>&-
ends_within "$autoplay_pid" 30 || fail "vardel-autoplay did not end within 30 s of being told to stop"
status=0
wait "$autoplay_pid" || status=$?
autoplay_pid=""
((status == 0)) || fail "vardel-autoplay ended with exit status $status, not 0"

echo "screens in order:"
grep -o '"screen":"[a-z-]*"}' "$log" | cut -d'"' -f4 | tr '\n' ' '
echo
echo "clicks: $(grep -c '"event":"click"' "$log"), of which missed: $(grep '"event":"click"' "$log" | grep -c '"hit":"none"' || true)"
for screen in menu choose-seeds lawn level-end bar-button note wood-sign notice scatter game-end title; do
  grep -q "\"screen\":\"$screen\"" "$log" || fail "the game never showed $screen"
done
title_after_game_end || fail "no title after the game end"
echo "ok the assistant played the practice game from the title to its end and on"
