#!/usr/bin/env bash
# The figures of the Linux program on this machine, side by side in one run, against the
# practice game's web page in Chromium on a private desktop (Xvfb and openbox): vardel
# monitoring the page (CPU time and the peak resident set, from /proc), then one monitor
# tick split by tick-split-x11: the capture with the kept shared-memory segment against a
# bare XShmGetImage of the same rectangle, and the recognition (docs/performance.md).
#   scripts/measure-linux.sh [SECONDS]   (default 60 s of monitoring)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[[ $# -le 1 && $seconds =~ ^[0-9]+$ && $seconds -gt 0 ]] ||
  { echo "measure-linux.sh: give the seconds of monitoring as a positive number; usage: scripts/measure-linux.sh [SECONDS]" >&2; exit 2; }
scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target vardel tick-split-x11 >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)" >/dev/null
source scripts/lib/private-desktop.sh
source scripts/lib/browser.sh

out=build/measure-linux
rm -rf "$out"
mkdir -p "$out/program"
cp build/native/app/x11/vardel "$out/program/"
cp -r build/native/app/x11/reference-bitmaps "$out/program/"
work=$(mktemp -d)
vardel_pid=""
cleanup() {
  [[ -n $vardel_pid ]] && kill "$vardel_pid" 2>/dev/null || true
  browser_stop
  stop_private_desktop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

start_private_desktop "$work"
browser_start chromium "file://$PWD/build/web/practice.html?seed=3" "$work/browser"
window=$(browser_window 30) || { echo "measure-linux.sh: no browser window shows the page" >&2; exit 1; }
xdotool windowsize "$window" 1040 1000
(cd "$out/program" && exec ./vardel) >"$out/vardel.out" 2>&1 &
vardel_pid=$!
for ((i = 0; i < 120; i++)); do
  grep -q '"text":"Monitoring game..."' "$out/program/Vardel.log" 2>/dev/null && break
  sleep 0.25
done
grep -q '"text":"Monitoring game..."' "$out/program/Vardel.log" ||
  { echo "measure-linux.sh: vardel did not find the game within 30 s" >&2; exit 1; }

# utime + stime of the process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
before=$(cpu_ticks "$vardel_pid")
sleep "$seconds"
after=$(cpu_ticks "$vardel_pid")
peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$vardel_pid/status")
kill "$vardel_pid"
wait "$vardel_pid" 2>/dev/null || true
vardel_pid=""

split=$(build/native/bench/x11/tick-split-x11 --runs 200)
cpu=$(awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * t / hz / s}')
field() { awk -v k="$1" '$1 == k {print $2}' <<<"$split"; }
echo "$split" | sed -n 1p
echo "| Figure | Measured | Goal |"
echo "|---|---|---|"
echo "| CPU, monitoring for $seconds s | $cpu % of one core | under 1 % |"
echo "| Peak resident set | $((peak_kb / 1024)) MiB ($peak_kb KiB) | under 30 MB |"
echo "| Bare XShmGetImage of the game window | $(field bare-shm) µs | |"
echo "| Capture with the kept segment (into a kept image) | $(field kept-capture) µs | |"
echo "| Capture against the bare read | $(field ratio) x | at most 1.2x |"
echo "| The tick's capture of the window (CaptureGameWindow: its rectangle asked of the X server, then the kept capture) | $(field tick-capture) µs | |"
echo "| One monitor tick: recognition | $(field recognition) µs | |"
echo "| One monitor tick, whole | $(field whole-tick) µs | |"
