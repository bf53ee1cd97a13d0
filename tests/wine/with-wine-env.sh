#!/usr/bin/env bash
# Runs a command with a private Wine environment for the Windows tests:
#   tests/wine/with-wine-env.sh PREFIX_DIR COMMAND [ARGS...]
# - a private Xvfb display (no window manager, no virtual desktop),
# - a fresh WINEPREFIX in PREFIX_DIR, quiet and without Mono, Gecko, menus or sound,
# - X11 windows unmanaged, so hiding or closing a window costs no 2 s wait.
# Everything it started is stopped on exit.
set -euo pipefail

prefix_dir=$(realpath -m "$1")
shift

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [[ -n "${WINEPREFIX:-}" ]]; then wineserver -k >/dev/null 2>&1 || true; fi
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Xvfb writes the number of the free display it picked to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [[ -s "$work/display" ]] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; fi
  sleep 0.1
done
[[ -s "$work/display" ]] || { echo "Xvfb picked no display" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

rm -rf "$prefix_dir"
mkdir -p "$(dirname "$prefix_dir")"
export WINEPREFIX="$prefix_dir"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winealsa.drv,winepulse.drv=d"

echo "wine: preparing a fresh prefix on display $DISPLAY"
wineboot --init >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
wineserver -w

"$@" &
command_pid=$!
status=0
wait "$command_pid" || status=$?
exit "$status"
