#!/usr/bin/env bash
# tests/wine/with-wine-env.sh with stand-ins for Xvfb and Wine on the PATH: it refuses,
# and leaves alone, a folder it did not make; it remakes its own prefix; it starts its
# own display unless told to use the user's.
#   with_wine_env_test.sh WITH_WINE_ENV_SH
set -uo pipefail
script=$(realpath "$1")
expect_exit="bash $(dirname "$(realpath "$0")")/expect_exit.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
printf '#!/bin/sh\necho 99 >&3\nexec sleep 60\n' >"$work/bin/Xvfb"
for tool in wine wineboot wineserver; do printf '#!/bin/sh\nexit 0\n' >"$work/bin/$tool"; done
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH"
export DISPLAY=:7

failed=0
fail() { echo "FAIL: $1" >&2; failed=1; }

# Refused: each target must come through untouched.
mkdir "$work/project" && echo keep >"$work/project/notes.txt"
echo keep >"$work/plain-file"
$expect_exit --status 2 --stderr-line "^with-wine-env.sh: .*/project holds files but is not a Wine prefix this script made" \
  -- bash "$script" "$work/project" true || fail "a folder of files is not refused"
[[ -f $work/project/notes.txt ]] || fail "the refused folder lost its file"
$expect_exit --status 2 --stderr-line "^with-wine-env.sh: .*/plain-file is not a folder; not deleting it" \
  -- bash "$script" "$work/plain-file" true || fail "a file is not refused"
[[ -f $work/plain-file ]] || fail "the refused file is gone"
$expect_exit --status 2 --stderr-line "^with-wine-env.sh: give a prefix folder and a command; usage: " \
  -- bash "$script" "$work/prefix" || fail "a missing command is not a usage error"

# Its own prefix, missing or marked, is made afresh, and the marker is back.
mkdir "$work/prefix" && touch "$work/prefix/.vardel-wine-prefix" "$work/prefix/stale"
for round in marked missing; do
  $expect_exit --status 0 --stdout "^prefix .*/prefix display :99$" \
    -- bash "$script" "$work/prefix" bash -c 'echo "prefix $WINEPREFIX display $DISPLAY"' || fail "$round prefix not used"
  [[ -f $work/prefix/.vardel-wine-prefix && ! -e $work/prefix/stale ]] || fail "$round prefix not made afresh"
  rm -rf "$work/prefix"
done

# --user-display keeps the user's display and starts no Xvfb.
$expect_exit --status 0 --stdout "^display :7$" \
  -- bash "$script" --user-display "$work/prefix" bash -c 'echo "display $DISPLAY"' || fail "--user-display not used"
exit "$failed"
