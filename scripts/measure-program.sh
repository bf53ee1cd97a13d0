#!/usr/bin/env bash
# The figures of vardel.exe under Wine on this machine, side by side in one run: CPU
# time while monitoring and while auto-playing the practice game, the peak working set,
# and one monitor tick split into capture and recognition (docs/performance.md).
#   scripts/measure-program.sh [SECONDS]   (default 60 s for each of the two phases)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[[ $# -le 1 && $seconds =~ ^[0-9]+$ && $seconds -gt 0 ]] ||
  { echo "measure-program.sh: give the seconds of each phase as a positive number; usage: scripts/measure-program.sh [SECONDS]" >&2; exit 2; }
scripts/install-deps.sh
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$(nproc)" --target vardel practice user-hand tick-split >/dev/null
tests/wine/with-wine-env.sh build/mingw/wineprefix-measure bash scripts/lib/measure-play.sh "$seconds" build/measure 2>&1 |
  grep -v 'fixme\|^wine:'
