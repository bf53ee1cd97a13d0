#!/usr/bin/env bash
# user-hand.exe against practice.exe: a click at a client point lands on that page point,
# and CONTROL 0 reaches the page as Ctrl+0, as the game's log shows.
#   user_hand_practice.sh PRACTICE_EXE USER_HAND_EXE LOG_FILE   (in the environment of with-wine-env.sh)
set -euo pipefail
source "$(dirname "$0")/waits_lib.sh"
practice_exe=$1
hand_exe=$2
log=$3
title="Lawn Warden - Vardel practice"

rm -f "$log"
wine "$practice_exe" --seed 4 --log "$(winepath -w "$log")" >/dev/null 2>&1 &
practice_pid=$!
trap 'kill "$practice_pid" 2>/dev/null || true' EXIT

# user-hand.exe; one that does not end within a minute (a window that stopped answering)
# fails the test.
hand() {
  local status=0
  timeout 60 wine "$hand_exe" "$@" || status=$?
  ((status != 124)) || { echo "FAIL: user-hand $1 did not end within 60 s" >&2; exit 1; }
  return "$status"
}
hand find --title "$title" --class VardelPractice
hand click --title "$title" --at 437 291
hand key --title "$title" --vk CONTROL 0
for _ in $(seq 1 20); do
  grep -q '"event":"key"' "$log" 2>/dev/null && break
  sleep 0.5
done
cat "$log"
grep -q '"event":"click","x":437,"y":291,' "$log" || { echo "FAIL: the click did not land at page (437, 291)" >&2; exit 1; }
grep -q '"event":"key","key":"ctrl+0"' "$log" || { echo "FAIL: Ctrl+0 did not reach the page" >&2; exit 1; }
hand close --title "$title"
ends_within "$practice_pid" 10 || { echo "FAIL: practice.exe did not end within 10 s of its window's close" >&2; exit 1; }
wait "$practice_pid"
echo "ok user-hand clicks and types into practice.exe"
