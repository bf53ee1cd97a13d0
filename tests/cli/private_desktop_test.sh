#!/usr/bin/env bash
# The X servers of scripts/lib/private-desktop.sh, of one monitor and of two, keep what a
# client left on them once it has gone. A server that resets when its last client leaves
# kills a client that connects meanwhile: openbox, connecting just after the first
# readiness poll has come and gone, then fails with "Failed to open the display".
#   private_desktop_test.sh PRIVATE_DESKTOP_SH
set -uo pipefail
source "$1"

failed=0
for desk in one-monitor two-monitors; do
  options=(--no-manager)
  [[ $desk == two-monitors ]] && options+=(--two-monitors)
  work=$(mktemp -d)
  (
    trap stop_private_desktop EXIT
    start_private_desktop "$work" "${options[@]}"
    xprop -root -f _VARDEL_KEPT 8s -set _VARDEL_KEPT kept || exit 1
    # Long enough for a server to have reset once the first client had gone.
    sleep 0.5
    [[ $(xprop -root _VARDEL_KEPT) == *'"kept"'* ]]
  ) || { echo "FAIL: the $desk desktop's X server lost a root window property when its only client left" >&2; failed=1; }
  rm -rf "$work"
done
exit "$failed"
