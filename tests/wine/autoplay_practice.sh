#!/usr/bin/env bash
# End to end: vardel-autoplay plays the running practice.exe with the assistant's own
# eyes and hands, from the title to the end of a game and on to the next title. The
# game's log tells what happened.
#   autoplay_practice.sh PRACTICE_EXE AUTOPLAY_EXE LOG [--living]   (in the environment of with-wine-env.sh)
# Without --living the game is still (its lawns end by clicks and are never lost), so that
# one game shows every kind of screen, and every one must show. With --living the game
# moves (suns fall, enemies attack): the game must end and the title come back, and the
# levels won and lost are told.
set -euo pipefail
practice_exe=$1
autoplay_exe=$2
log=$3
living=0
[[ ${4:-} == --living ]] && living=1
rm -f "$log"

if ((living)); then pace=() seconds=420; else pace=(--still) seconds=170; fi
wine "$practice_exe" --seed 3 "${pace[@]}" --log "$log" >/dev/null 2>&1 &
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
if ((living)); then
  echo "levels won: $(grep -c '"event":"level-won"' "$log" || true), levels lost: $(grep -c '"event":"level-lost"' "$log" || true)," \
       "suns collected: $(grep -c '"event":"sun-collected"' "$log" || true), enemies stopped: $(grep -c '"event":"enemy-stopped"' "$log" || true)"
  screens=(menu choose-seeds lawn game-end title)
else
  screens=(menu choose-seeds lawn level-end bar-button note wood-sign notice scatter game-end title)
fi
for screen in "${screens[@]}"; do
  grep -q "\"screen\":\"$screen\"" "$log" || { echo "FAIL: the game never showed $screen" >&2; exit 1; }
done
sed -n '/"screen":"game-end"/,$p' "$log" | grep -q '"screen":"title"' || { echo "FAIL: no title after the game end" >&2; exit 1; }
echo "ok the assistant played the practice game from the title to its end and on"
