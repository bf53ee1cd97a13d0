#!/usr/bin/env bash
# Runs a command with a private Wine environment for the Windows tests and the demo:
#   tests/wine/with-wine-env.sh [--user-display] [--two-monitors] PREFIX_DIR COMMAND [ARGS...]
# - a private Xvfb display managed by openbox, with a notification area (trayer), as a
#   user's desktop is: the window manager places, stacks and decorates Wine's windows and
#   keeps a top-most window above an activated one (Wine alone does not); with
#   --two-monitors a private X server of two monitors instead (scripts/lib/private-desktop.sh);
#   or with --user-display the display in $DISPLAY and its own desktop, so the windows
#   can be watched,
# - a fresh WINEPREFIX in PREFIX_DIR, quiet and without Mono, Gecko, menus or sound;
#   Wine's X11 windows stay managed, as on a user's machine,
# - no crash dialog: a Windows program that crashes ends at once, its backtrace on
#   standard error, instead of waiting for a click nobody makes,
# - one Wine server, with the prefix's services, for the whole run.
# PREFIX_DIR is deleted and made afresh. So that a mistyped path (~/.wine, a project
# folder) is never wiped, it must be missing, empty, or a prefix this script made (it
# holds the marker file .vardel-wine-prefix); anything else is refused with exit status 2.
# The command runs in a process group of its own; on exit, and on TERM or INT, that whole
# group, the Wine server and the display are stopped. Preparing the prefix is bounded; a
# step that does not end fails the run with a line naming it.
set -euo pipefail

marker=.vardel-wine-prefix
usage_error() {
  echo "with-wine-env.sh: $1; usage: with-wine-env.sh [--user-display] [--two-monitors] PREFIX_DIR COMMAND [ARGS...]" >&2
  exit 2
}
refuse() {
  echo "with-wine-env.sh: $1; not deleting it" >&2
  exit 2
}

user_display=false
desk_options=()
while [[ ${1:-} == --user-display || ${1:-} == --two-monitors ]]; do
  [[ $1 == --user-display ]] && user_display=true
  [[ $1 == --two-monitors ]] && desk_options+=(--two-monitors)
  shift
done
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
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../../scripts/lib/private-desktop.sh"
wine_started=false
command_pid=""
# Ends the command's process group: TERM, and KILL for whatever is left after 10 s.
stop_command() {
  [[ -n $command_pid ]] || return 0
  kill -TERM -- "-$command_pid" 2>/dev/null || return 0
  local i
  for ((i = 0; i < 100; i++)); do
    kill -0 -- "-$command_pid" 2>/dev/null || return 0
    sleep 0.1
  done
  echo "with-wine-env.sh: the command's processes did not end within 10 s of TERM; killing them" >&2
  kill -KILL -- "-$command_pid" 2>/dev/null || true
}
cleanup() {
  stop_command
  if $wine_started; then timeout 20 wineserver -k >/dev/null 2>&1 || true; fi
  stop_private_desktop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Runs a step of the prefix's preparation for at most $1 seconds; one that does not end
# fails the run, naming it ($2). It waits in the background so a signal is handled at once.
bounded() {
  local seconds=$1 what=$2 status=0
  shift 2
  timeout "$seconds" "$@" >/dev/null 2>&1 &
  wait "$!" || status=$?
  if ((status == 124)); then
    echo "with-wine-env.sh: $what did not end within $seconds s" >&2
    exit 1
  fi
  return "$status"
}

if ! $user_display; then
  # A notification area at the bottom, as a user's taskbar is: Wine docks the tray icons
  # there instead of opening its own "Wine System Tray" window over the top-left of the
  # screen.
  start_private_desktop "$work" --tray "${desk_options[@]}"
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
bounded 180 "wineboot --init" wineboot --init
bounded 60 "wineserver -w (the prefix's programs ending)" wineserver -w
# A server that stays until the end of the run: one that ends after each test's last
# program, as Wine's does two seconds later, most likely killed a program that connected
# as it ended (exit status 1, no output), and each test would start the prefix's
# services again.
# Its first program starts the services, which stay too, holding that program's output:
# here, so they hold /dev/null rather than a test's output, which its runner would then
# wait on until the run ends.
bounded 60 "wineserver -p (a server for the whole run)" wineserver -p
bounded 60 "turning the crash dialog off" wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f

# setsid: the command leads a process group of its own (a background job of a script is
# never a group leader, so setsid does not fork and $! is the group's id).
setsid "$@" &
command_pid=$!
status=0
wait "$command_pid" || status=$?
exit "$status"
