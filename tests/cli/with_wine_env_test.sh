#!/usr/bin/env bash
# tests/wine/with-wine-env.sh with stand-ins for Xvfb, openbox, trayer, the X tools and
# Wine on the PATH: it refuses, and leaves alone, a folder it did not make; it remakes its
# own prefix; it starts its own display, window manager and notification area, and stops
# them, unless told to use the user's display; TERM ends the command with every process of
# its group.
#   with_wine_env_test.sh WITH_WINE_ENV_SH
set -uo pipefail
script=$(realpath "$1")
expect_exit="bash $(dirname "$(realpath "$0")")/expect_exit.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# The Xvfb stand-in notes its process id in xvfb.pids, one line per start.
printf '#!/bin/sh\necho $$ >>"%s/xvfb.pids"\necho 99 >&3\nexec sleep 60\n' "$work" >"$work/bin/Xvfb"
# The openbox and trayer stand-ins note their process ids in openbox.pids and
# trayer.pids; xprop answers that a manager holds the screen and that the root window has
# desktop names (the manager puts them back as soon as they are taken), xdotool that the
# notification area shows.
for helper in openbox trayer; do
  printf '#!/bin/sh\necho $$ >>"%s/%s.pids"\nexec sleep 60\n' "$work" "$helper" >"$work/bin/$helper"
done
cat >"$work/bin/xprop" <<'XPROP'
#!/bin/sh
case "$*" in
  "-root _NET_SUPPORTING_WM_CHECK") echo "_NET_SUPPORTING_WM_CHECK(WINDOW): window id # 0x200001" ;;
  "-root _NET_DESKTOP_NAMES") echo '_NET_DESKTOP_NAMES(UTF8_STRING) = "desktop 1"' ;;
esac
XPROP
for tool in wine wineboot wineserver xdotool; do printf '#!/bin/sh\nexit 0\n' >"$work/bin/$tool"; done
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
# Each of the two runs started a display, a window manager and a notification area of its
# own and stopped them.
for what in xvfb openbox trayer; do
  mapfile -t pids <"$work/$what.pids"
  ((${#pids[@]} == 2)) || fail "${#pids[@]} runs of $what for two runs, not 2"
  for pid in "${pids[@]}"; do
    ! kill -0 "$pid" 2>/dev/null || fail "$what (process $pid) is still running after its run"
  done
  rm "$work/$what.pids"
done

# --user-display keeps the user's display (and its window manager) and starts neither.
$expect_exit --status 0 --stdout "^display :7$" \
  -- bash "$script" --user-display "$work/prefix" bash -c 'echo "display $DISPLAY"' || fail "--user-display not used"
[[ ! -e $work/xvfb.pids ]] || fail "--user-display started an Xvfb"
[[ ! -e $work/openbox.pids && ! -e $work/trayer.pids ]] || fail "--user-display started openbox or trayer"

# TERM while the command runs: the command and what it started end with the run.
bash "$script" "$work/prefix" bash -c 'sleep 300 & echo $! >"$0/child"; sleep 300' "$work" >/dev/null 2>&1 &
run=$!
for ((i = 0; i < 100; i++)); do [[ -s $work/child ]] && break; sleep 0.1; done
[[ -s $work/child ]] || fail "the command did not start"
child=$(cat "$work/child")
kill -TERM "$run"
status=0
wait "$run" || status=$?
((status == 143)) || fail "a run ended by TERM exits with status $status, not 143"
for ((i = 0; i < 50; i++)); do kill -0 "$child" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$child" 2>/dev/null; then
  fail "a process the command started (process $child) outlived the run"
  kill "$child" 2>/dev/null
fi
exit "$failed"
