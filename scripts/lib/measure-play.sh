#!/usr/bin/env bash
# Inside the Wine environment of tests/wine/with-wine-env.sh: the figures of vardel.exe
# on this machine, side by side in one run, printed as a table and as one JSON line:
# - the working-set baseline: empty-dialog.exe (built like vardel.exe, one empty dialog),
#   its peak resident set (VmHWM, the peak working set under Wine) once settled;
# - vardel.exe monitoring practice.exe for SECONDS, then auto-playing it for SECONDS: its
#   processor time (user + system from /proc) and, over the same seconds, the X server's
#   and this prefix's wineserver's, and its peak resident set;
# - one monitor tick split inside each tick by tick-split.exe, against the bare copy of
#   the same rectangle;
# - the recognition of the benchmarks' frames by frame-replay, natively and as
#   frame-replay.exe under Wine, one after the other.
#   measure-play.sh SECONDS WORK_DIR NATIVE_FRAME_REPLAY
set -euo pipefail
seconds=$1
VARDEL_EXE=build/mingw/app/win32/vardel.exe
PRACTICE_EXE=build/mingw/practice/win32/practice.exe
HAND_EXE=build/mingw/tests/wine/user-hand.exe
BASELINE_EXE=build/mingw/bench/win32/empty-dialog.exe
TICK_SPLIT_EXE=build/mingw/bench/win32/tick-split.exe
REPLAY_EXE=build/mingw/bench/frames/frame-replay.exe
WORK=$2
native_replay=$3
source tests/wine/vardel_e2e_lib.sh

ticks_per_second=$(getconf CLK_TCK)
# The Linux process of a Windows program of this prefix (other Wine prefixes may run the
# same program).
linux_pid() {
  local pid
  for pid in $(pgrep -f "$1"); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
      echo "$pid"
      return
    fi
  done
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_kib() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }
percent() { awk -v d="$1" -v hz="$ticks_per_second" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * d / hz / s}'; }
# This display's X server: the Xvfb started beside this script by with-wine-env.sh.
xserver_pid() { pgrep -x Xvfb -P "$(ps -o ppid= $$ | tr -d ' ')" | head -1; }
# This prefix's wineserver: the one working in the server folder named after the
# prefix's device and inode (server-DEV-INODE, in hexadecimal).
wineserver_pid() {
  local dir pid
  dir=server-$(stat -c '%D' "$WINEPREFIX")-$(printf '%x' "$(stat -c '%i' "$WINEPREFIX")")
  for pid in $(pgrep wineserver); do
    [[ $(readlink "/proc/$pid/cwd") == */"$dir" ]] && { echo "$pid"; return; }
  done
}
# Percent of one core used over $seconds by vardel.exe, the X server and the wineserver,
# "vardel xserver wineserver".
cpu_shares() {
  local -a pids before after
  pids=("$@")
  local i
  for i in "${!pids[@]}"; do before[i]=$(cpu_ticks "${pids[i]}"); done
  sleep "$seconds"
  for i in "${!pids[@]}"; do after[i]=$(cpu_ticks "${pids[i]}"); done
  for i in "${!pids[@]}"; do printf '%s ' "$(percent $((after[i] - before[i])))"; done
  echo
}
# Milliseconds from a tick-split line ending in "N us".
split_ms() { awk -v key="$1" 'index($0, key) == 1 {printf "%.2f", $(NF - 1) / 1000}' <<<"$split"; }
# Processor milliseconds a tick of the lawn frame from frame-replay's output.
replay_cpu_ms() { awk '$1 == "lawn" {for (i = 1; i < NF; i++) if ($i == "cpu") print $(i + 1)}' <<<"$1"; }

wine "$BASELINE_EXE" >/dev/null 2>&1 &
baseline_wine_pid=$!
sleep 8
baseline=$(linux_pid 'empty-dialog\.exe')
[[ -n $baseline ]] || fail "empty-dialog.exe's process was not found"
baseline_peak=$(peak_kib "$baseline")
kill "$baseline_wine_pid" "$baseline" 2>/dev/null || true

write_settings "[SPEED]" "PlaySpeed:=1"
start_practice 3
start_vardel
wait_for_line '"text":"Monitoring game\.\.\."' 30 || fail "Vardel did not find the game"
vardel=$(linux_pid 'program.vardel\.exe')
[[ -n $vardel ]] || fail "vardel.exe's process was not found"
xserver=$(xserver_pid)
wineserver=$(wineserver_pid)
[[ -n $xserver && -n $wineserver ]] || fail "the X server or the wineserver of this prefix was not found"
read -r monitoring monitoring_x monitoring_ws < <(cpu_shares "$vardel" "$xserver" "$wineserver")
hand click --title "$vardel_title" --control 1003 || fail "the AutoPlay button could not be clicked"
read -r playing playing_x playing_ws < <(cpu_shares "$vardel" "$xserver" "$wineserver")
peak=$(peak_kib "$vardel")
hand click --title "$vardel_title" --control 1003 >/dev/null || true
hand close --title "$vardel_title" >/dev/null || true
split=$(wine "$TICK_SPLIT_EXE" --runs 200 2>/dev/null | tr -d '\r')
replay_native=$("$native_replay" --runs 500)
replay_wine=$(wine "$REPLAY_EXE" --runs 500 2>/dev/null | tr -d '\r')

tick_ms=$(split_ms "whole tick")
bare_ms=$(split_ms "bare copy into a new bitmap")
recognition_ms=$(replay_cpu_ms "$replay_wine")
recognition_native_ms=$(replay_cpu_ms "$replay_native")
echo "vardel.exe under Wine, ${seconds} s each (percent of one core: vardel.exe, X server, wineserver):"
echo "  monitoring the practice game   ${monitoring} %   (X server ${monitoring_x} %, wineserver ${monitoring_ws} %)"
echo "  auto-playing at PlaySpeed 1    ${playing} %   (X server ${playing_x} %, wineserver ${playing_ws} %)"
echo "  peak working set               $((peak / 1024)) MiB (baseline, empty-dialog.exe: $((baseline_peak / 1024)) MiB)"
echo "one monitor tick on the practice game (tick-split.exe, parts timed inside each tick):"
sed 's/^/  /' <<<"$split"
echo "recognition of the benchmarks' frames, natively and under Wine (frame-replay):"
sed 's/^/  native  /' <<<"$replay_native"
sed 's/^/  Wine    /' <<<"$replay_wine"
printf '{"tickMs":%s,"bareCaptureMs":%s,"recognitionMs":%s,"recognitionNativeMs":%s,"monitorCpuPercent":%s,"autoPlayCpuPercent":%s,"peakWorkingSetMiB":%s,"baselineWorkingSetMiB":%s,"monitorXServerCpuPercent":%s,"monitorWineserverCpuPercent":%s}\n' \
  "$tick_ms" "$bare_ms" "$recognition_ms" "$recognition_native_ms" "$monitoring" "$playing" \
  "$(awk -v k="$peak" 'BEGIN {printf "%.1f", k / 1024}')" "$(awk -v k="$baseline_peak" 'BEGIN {printf "%.1f", k / 1024}')" \
  "$monitoring_x" "$monitoring_ws"
