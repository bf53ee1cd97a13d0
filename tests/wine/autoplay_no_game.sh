#!/usr/bin/env bash
# vardel-autoplay with no game on the screen says so and fails, instead of waiting on.
#   autoplay_no_game.sh AUTOPLAY_EXE   (in the environment of with-wine-env.sh)
set -uo pipefail
err=$(mktemp)
trap 'rm -f "$err"' EXIT
wine "$1" --seconds 60 >/dev/null 2>"$err"
status=$?
tr -d '\r' <"$err" | grep -v '^wine\|fixme' >"$err.clean"; mv "$err.clean" "$err"
if [[ $status -ne 3 ]]; then echo "FAIL: exit status $status, expected 3" >&2; cat "$err" >&2; exit 1; fi
if [[ "$(cat "$err")" != "vardel-autoplay: game not found" ]]; then echo "FAIL: said: $(cat "$err")" >&2; exit 1; fi
echo "ok: game not found, exit 3"
