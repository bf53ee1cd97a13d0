#!/usr/bin/env bash
# Runs a program on a private X display that no window manager manages (Xvfb alone, as a
# bare X server is); the program's exit status is the script's.
#   without_manager.sh PROGRAM [ARGUMENT...]
set -euo pipefail
if (($# < 1)); then
  echo "without_manager.sh: usage: without_manager.sh PROGRAM [ARGUMENT...]" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/private-desktop.sh"
work=$(mktemp -d)
cleanup() {
  stop_private_desktop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

start_private_desktop "$work" --no-manager
"$@"
