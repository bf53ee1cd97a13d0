#!/usr/bin/env bash
# Inside the Wine environment of tests/wine/with-wine-env.sh: vardel.exe's processor time
# and memory while it monitors practice.exe for SECONDS, then while it auto-plays for
# SECONDS, read from /proc of its Wine process (user + system time; VmHWM, the peak
# resident set, which is the peak working set under Wine), and one monitor tick's time
# split by tick-split.exe. Prints one table.
#   measure-play.sh SECONDS WORK_DIR
set -euo pipefail
seconds=$1
VARDEL_EXE=build/mingw/app/win32/vardel.exe
PRACTICE_EXE=build/mingw/practice/win32/practice.exe
HAND_EXE=build/mingw/tests/wine/user-hand.exe
WORK=$2
source tests/wine/vardel_e2e_lib.sh

ticks_per_second=$(getconf CLK_TCK)
linux_pid() { pgrep -f "$1" | head -1; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_kib() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }
# Percent of one core used by process $1 over $seconds.
cpu_share() {
  local before after
  before=$(cpu_ticks "$1")
  sleep "$seconds"
  after=$(cpu_ticks "$1")
  awk -v d=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * d / hz / s}'
}

write_settings "[SPEED]" "PlaySpeed:=1"
start_practice 3
start_vardel
wait_for_line '"text":"Monitoring game\.\.\."' 30 || fail "Vardel did not find the game"
vardel=$(linux_pid 'program.vardel\.exe')
practice=$(linux_pid 'practice\.exe')
monitoring=$(cpu_share "$vardel")
practice_idle=$(cpu_share "$practice")
hand click --title "$vardel_title" --control 1003 || fail "the AutoPlay button could not be clicked"
playing=$(cpu_share "$vardel")
peak=$(peak_kib "$vardel")
practice_peak=$(peak_kib "$practice")
hand click --title "$vardel_title" --control 1003 >/dev/null || true
hand close --title "$vardel_title" >/dev/null || true
split=$(wine build/mingw/bench/win32/tick-split.exe --runs 200 2>/dev/null | tr -d '\r')

echo "vardel.exe under Wine, ${seconds} s each:"
echo "  monitoring the practice game   ${monitoring} % of one core"
echo "  auto-playing at PlaySpeed 1    ${playing} % of one core"
echo "  peak working set               $((peak / 1024)) MiB (practice.exe, another Wine window program: $((practice_peak / 1024)) MiB)"
echo "  (practice.exe meanwhile        ${practice_idle} % of one core)"
echo "one monitor tick on the practice game (tick-split.exe):"
sed 's/^/  /' <<<"$split"
