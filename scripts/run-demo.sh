#!/usr/bin/env bash
# The main job: builds the Windows programs and runs them under Wine in a private
# display. Installs missing Debian packages first.
#
# Today this runs the capture smoke program (it paints a pattern, captures its own
# window from the screen and finds a reference bitmap in it). The assistant playing
# the practice game is not built yet.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$(nproc)"

echo "The assistant and the practice game are not built yet; running the capture smoke program."
tests/wine/with-wine-env.sh build/mingw/wineprefix tests/wine/wine-run.sh build/mingw/tests/wine/capture_smoke.exe
