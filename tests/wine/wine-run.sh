#!/usr/bin/env bash
# Runs one Windows program under Wine; ctest's emulator for the mingw build. Expects the
# environment that with-wine-env.sh sets up (a private display and Wine prefix).
set -euo pipefail
if [[ -z "${WINEPREFIX:-}" || -z "${DISPLAY:-}" ]]; then
  echo "wine-run.sh: run the Windows tests through tests/wine/with-wine-env.sh" >&2
  exit 2
fi
exec wine "$@"
