#!/usr/bin/env bash
# End to end: vardel-autoplay plays the running practice.exe with the assistant's own
# eyes and hands, from the title to the end of a game and on to the next title. The
# game's log tells what happened.
#   autoplay_practice.sh PRACTICE_EXE AUTOPLAY_EXE LOG   (in the environment of with-wine-env.sh)
# The game is still (its lawns end by clicks and are never lost), so that one game shows
# every kind of screen, and every one must show. (vardel.exe's own end-to-end test plays
# the living game.)
set -euo pipefail
practice_exe=$1
autoplay_exe=$2
log=$3
seconds=170
rm -f "$log"

wine "$practice_exe" --seed 3 --still --log "$log" >/dev/null 2>&1 &
practice_pid=$!
autoplay_pid=""
cleanup() {
  if [[ -n "$autoplay_pid" ]]; then kill "$autoplay_pid" 2>/dev/null || true; fi
  kill "$practice_pid" 2>/dev/null || true
}
trap cleanup EXIT
sleep 3
wine "$autoplay_exe" --seconds "$seconds" --speed 1 >"$log.steps" 2>&1 &
autoplay_pid=$!

# Done once the game has ended and the next title shows.
for _ in $(seq 1 "$((seconds + 10))"); do
  sleep 1
  if grep -q '"screen":"game-end"' "$log" 2>/dev/null &&
     sed -n '/"screen":"game-end"/,$p' "$log" | grep -q '"screen":"title"'; then
    break
  fi
  if ! kill -0 "$autoplay_pid" 2>/dev/null; then break; fi
done

echo "screens in order:"
grep -o '"screen":"[a-z-]*"}' "$log" | cut -d'"' -f4 | tr '\n' ' '
echo
echo "clicks: $(grep -c '"event":"click"' "$log"), of which missed: $(grep '"event":"click"' "$log" | grep -c '"hit":"none"' || true)"
for screen in menu choose-seeds lawn level-end bar-button note wood-sign notice scatter game-end title; do
  grep -q "\"screen\":\"$screen\"" "$log" || { echo "FAIL: the game never showed $screen" >&2; exit 1; }
done
sed -n '/"screen":"game-end"/,$p' "$log" | grep -q '"screen":"title"' || { echo "FAIL: no title after the game end" >&2; exit 1; }
echo "ok the assistant played the practice game from the title to its end and on"
