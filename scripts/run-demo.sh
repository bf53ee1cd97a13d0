#!/usr/bin/env bash
# The main job: the assistant plays the practice game. Builds the Windows programs, then,
# under Wine in a private X display, starts practice.exe and lets vardel-autoplay (the
# assistant's main cycle with its location, recognition, decision and clicking, without
# its main window) play the living game (suns fall, enemies attack) from the title to the
# end of a game, a few minutes. Prints what the assistant saw and did, the game's summary
# and the levels won and lost; the game's log is left in build/mingw/demo-log.txt.
#   scripts/run-demo.sh [--user-display]
# --user-display  shows the windows on the display in $DISPLAY, so you can watch
# Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

display_option=()
case "$#:${1:-}" in
  0:) ;;
  1:--user-display) display_option=(--user-display) ;;
  *) echo "run-demo.sh: unknown arguments: $*; usage: scripts/run-demo.sh [--user-display]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$(nproc)"

log=build/mingw/demo-log.txt
tests/wine/with-wine-env.sh "${display_option[@]}" build/mingw/wineprefix-demo \
  bash tests/wine/autoplay_practice.sh build/mingw/practice/win32/practice.exe \
  build/mingw/tools/autoplay/vardel-autoplay.exe "$log" --living
echo
echo "What the assistant saw and did (seconds; status line, screen string, counted end panels):"
tr -d '\r' <"$log.steps" | grep -v '^wine\|fixme' | sed -n 1,80p
