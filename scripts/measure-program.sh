#!/usr/bin/env bash
# The figures of vardel.exe under Wine on this machine, side by side in one run: CPU
# time while monitoring and while auto-playing the practice game (with the X server's and
# the wineserver's beside it), the peak working set against a baseline program, one
# monitor tick split inside the tick, and the recognition of the benchmarks' frames
# natively and under Wine; a table, then the same as one JSON line (docs/performance.md).
#   scripts/measure-program.sh [SECONDS]   (default 60 s for each of the two phases)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[[ $# -le 1 && $seconds =~ ^[0-9]+$ && $seconds -gt 0 ]] ||
  { echo "measure-program.sh: give the seconds of each phase as a positive number; usage: scripts/measure-program.sh [SECONDS]" >&2; exit 2; }
scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target frame-replay >/dev/null
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$(nproc)" --target vardel practice user-hand tick-split frame-replay empty-dialog >/dev/null
tests/wine/with-wine-env.sh build/mingw/wineprefix-measure bash scripts/lib/measure-play.sh "$seconds" build/measure \
  build/native/bench/frames/frame-replay 2>&1 | grep -v 'fixme\|^wine:'
