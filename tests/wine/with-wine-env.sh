#!/usr/bin/env bash
# Runs a command with a private Wine environment for the Windows tests and the demo:
#   tests/wine/with-wine-env.sh [--user-display] PREFIX_DIR COMMAND [ARGS...]
# - a private Xvfb display managed by openbox, as a user's desktop is: the window manager
#   places, stacks and decorates Wine's windows and keeps a top-most window above an
#   activated one (Wine alone does not); or with --user-display the display in $DISPLAY
#   and its own window manager, so the windows can be watched,
# - a fresh WINEPREFIX in PREFIX_DIR, quiet and without Mono, Gecko, menus or sound;
#   Wine's X11 windows stay managed, as on a user's machine.
# PREFIX_DIR is deleted and made afresh. So that a mistyped path (~/.wine, a project
# folder) is never wiped, it must be missing, empty, or a prefix this script made (it
# holds the marker file .vardel-wine-prefix); anything else is refused with exit status 2.
# Everything it started is stopped on exit.
set -euo pipefail

marker=.vardel-wine-prefix
usage_error() {
  echo "with-wine-env.sh: $1; usage: with-wine-env.sh [--user-display] PREFIX_DIR COMMAND [ARGS...]" >&2
  exit 2
}
refuse() {
  echo "with-wine-env.sh: $1; not deleting it" >&2
  exit 2
}

user_display=false
if [[ ${1:-} == --user-display ]]; then
  user_display=true
  shift
fi
[[ ${1:-} == -* ]] && usage_error "unknown option $1"
(($# >= 2)) || usage_error "give a prefix folder and a command"
prefix_dir=$(realpath -m "$1")
shift

# realpath has followed any link, so this looks at what would be deleted.
if [[ -e $prefix_dir ]]; then
  [[ -d $prefix_dir ]] || refuse "$prefix_dir is not a folder"
  if [[ ! -f $prefix_dir/$marker && -n $(ls -A "$prefix_dir") ]]; then
    refuse "$prefix_dir holds files but is not a Wine prefix this script made (no $marker)"
  fi
fi
if $user_display && [[ -z ${DISPLAY:-} ]]; then usage_error "--user-display needs DISPLAY set"; fi

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
wine_started=false
cleanup() {
  if $wine_started; then wineserver -k >/dev/null 2>&1 || true; fi
  if [[ -n "$wm_pid" ]]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

if ! $user_display; then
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

  # openbox with its packaged configuration; it is ready once it has claimed the screen
  # (the EWMH check window on the root).
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    if ! kill -0 "$wm_pid" 2>/dev/null; then cat "$work/openbox.log" >&2; echo "openbox did not start" >&2; exit 1; fi
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { cat "$work/openbox.log" >&2; echo "openbox did not take the display in 10 s" >&2; exit 1; }
fi

rm -rf "$prefix_dir"
mkdir -p "$prefix_dir"
touch "$prefix_dir/$marker"
export WINEPREFIX="$prefix_dir"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winealsa.drv,winepulse.drv=d"

echo "wine: preparing a fresh prefix on display $DISPLAY"
wine_started=true
wineboot --init >/dev/null 2>&1
wineserver -w

"$@" &
command_pid=$!
status=0
wait "$command_pid" || status=$?
exit "$status"
