#!/usr/bin/env bash
# Builds everything and runs every test: the Windows programs cross-built with MinGW-w64
# and run under Wine, and beside them the portable core under the address and
# undefined-behaviour sanitizers, the benchmarks (built, not run), the practice game's web
# page (emscripten) in Chromium and Firefox ESR and the Linux program (vardel) playing it
# in both, the engine's threads under the thread sanitizer, and an hour of auto-play in
# virtual time (scripts/soak.sh).
# Warnings are errors.
# Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
if (($# > 0)); then echo "test-all.sh: takes no arguments (given: $*)" >&2; exit 2; fi


# Each phase prints its time when it ends; the list comes again at the end. The lanes that
# run beside the phases (Wine, the Linux program, the page's test) print theirs in their
# output.
phase_name=""
phase_start=$SECONDS
phase_times=()
end_phase() {
  if [[ -n $phase_name ]]; then
    phase_times+=("$phase_name $((SECONDS - phase_start)) s")
    echo "-- $phase_name: $((SECONDS - phase_start)) s"
  fi
  phase_name=""
}
phase() {
  end_phase
  phase_name=$1
  phase_start=$SECONDS
  echo "== $1: $2"
}
# Runs a command (its arguments), then prints how long it took; keeps its exit status.
timed_lane() {
  local start=$SECONDS status=0
  "$@" || status=$?
  echo "-- took $((SECONDS - start)) s"
  return "$status"
}
export -f timed_lane

phase deps "install what is missing"
scripts/install-deps.sh

jobs=$(nproc)
# The low-priority builds take one job more than there are processors: their compiles
# wait behind the real-time lanes, and a lone precompiled header or link would otherwise
# leave a processor idle once the lanes are done.
low_jobs=$((jobs + 1))
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

phase mingw "cross build"
cmake --preset mingw -DVARDEL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset mingw -j "$jobs"

# The Wine tests play in real time and mostly wait, so they run beside the native work,
# in five desktops at once, each with its own display and prefix, four to eleven minutes
# each: the whole games on players' desks in two desktops of two monitors (an X server
# with the dummy video driver), the rounds split between them; the two games of
# vardel_plays and the long count of objects; the game played from the unpacked zip and
# the covered game; and the rest. The native builds and tests run at the lowest priority, so
# the programs under Wine keep the processor they need when they want it. Their output
# follows at the end.
# Each lane runs in a process group of its own (setsid), so that stopping it reaches
# everything it runs; with-wine-env.sh ends its command, the Wine server and the display
# on TERM. They get an hour; a lane normally takes four to eleven minutes.
wine_lanes=(desks-a desks-b plays installed rest)
start_wine_lane() {
  local name=$1
  shift
  setsid bash -c 'timed_lane "$@"' lane tests/wine/with-wine-env.sh "$@" >"$log/wine-$name.txt" 2>&1 &
  wine_pids+=($!)
}
wine_pids=()
start_wine_lane desks-a --two-monitors build/mingw/wineprefix-desks-a ctest --preset mingw -R '^wine\.vardel_desks_(maximised|125)$'
start_wine_lane desks-b --two-monitors build/mingw/wineprefix-desks-b ctest --preset mingw -R '^wine\.(vardel_desks_150|vardel_kit)$'
start_wine_lane plays build/mingw/wineprefix-plays ctest --preset mingw -R '^wine\.(vardel_plays|vardel_objects)$'
start_wine_lane installed build/mingw/wineprefix-installed ctest --preset mingw -R '^wine\.(package_zip|vardel_installed|vardel_covered)$'
start_wine_lane rest build/mingw/wineprefix ctest --preset mingw \
  -E '^wine\.(vardel_desks_.*|vardel_kit|vardel_objects|vardel_plays|package_zip|vardel_installed|vardel_covered)$'
wine_deadline=$((SECONDS + 3600))
# Ends one process group ($1): TERM, then KILL after 30 s.
stop_group() {
  kill -TERM -- "-$1" 2>/dev/null || return 0
  local i
  for ((i = 0; i < 300; i++)); do
    kill -0 -- "-$1" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 -- "-$1" 2>/dev/null; then
    echo "test-all.sh: a lane did not stop within 30 s of TERM; killing it" >&2
    kill -KILL -- "-$1" 2>/dev/null || true
  fi
  wait "$1" 2>/dev/null || true
}
stop_wine() {
  local pid
  for pid in "${wine_pids[@]}"; do stop_group "$pid"; done
}
trap 'stop_wine; rm -rf "$log"' EXIT
low() { nice -n 19 "$@"; }

# What the Linux program's runs and the page's test need comes first, so that they too
# run beside the long native work.
phase native "build the Linux program, the tools and the benchmarks"
# Without debug information: the package strips it and nothing here debugs, and it is a
# quarter of the compiler's time.
cmake --preset native -DVARDEL_WARNINGS_AS_ERRORS=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
# Less nice than the other builds: the Linux lane below waits on it, the Wine lanes do not.
nice -n 10 cmake --build --preset native -j "$jobs" --target vardel artgen vardel-inspect vardel-capture vardel_package_docs
# The Debian package, tried as installed on the Linux lane below.
(cd build/native && nice -n 10 cpack >/dev/null)
# The capture kit's set for the page drawn in another hand, from its screenshots, for the
# Linux lane's desk "kit".
build/native/tools/artgen --screens build/browser-tests/kit-shots --art-seed 7
build/native/tools/capture/vardel-capture make build/browser-tests/kit-shots/plan.txt build/browser-tests/kit-set --replace >/dev/null

phase web "build the practice game's web page"
cmake --preset web -DVARDEL_WARNINGS_AS_ERRORS=ON >/dev/null
nice -n 10 cmake --build --preset web -j "$jobs"

# The Linux program saves what it sees with no game, and plays a whole game of the page on
# five desks and from its package, in two rounds (about three and a half minutes each,
# mostly waiting). The page's test compares the browsers' screens
# with the native renderer's pictures (artgen) and finds the canvas by the reference
# bitmaps (vardel-inspect), in both browsers at once. All of it runs beside the thread
# sanitizer's build and tests, the soak and the end of the Wine tests; their output
# follows at the end.
phase lanes "vardel saves what it sees and plays the web page in Chromium and Firefox ESR on five desks; the page's own test in both; beside what follows"
# What it sees (about 40 s, no browser), then the desk changing six ways under play in
# Chromium on a still page (about a minute), beside the first round; the runs in the browsers
# in two rounds, each run on a desktop of its own: both maximised on a display at 125 per
# cent, and Chromium in a window showing the page in another hand, played with the capture
# kit's set; then Chromium maximised at 150, Firefox in a window at 100 per cent and the Debian
# package unpacked as installed (checked by lintian first), in Chromium in a window.
# (No apostrophe may stand in the quoted script below.)
setsid bash -c 'log=$0
{ { timed_lane nice -n 5 tests/x11/vardel_sees.sh build/native/app/x11/vardel build/browser-tests/vardel-sees ||
  echo "FAILED (vardel sees)"; } >"$log/x11-1-sees.txt" 2>&1
  { timed_lane nice -n 5 tests/x11/vardel_desk_changes.sh chromium build/web/practice.html build/native/app/x11/vardel \
    build/browser-tests/vardel-desk-changes || echo "FAILED (desk changes)"; } >"$log/x11-1-desk-changes.txt" 2>&1; } &
number=2
package=$(ls build/native/vardel_*_amd64.deb)
for round in "chromium:maximised-125 firefox:maximised-125 chromium:kit" "chromium:maximised-150 firefox:window package:window"; do
  for run in $round; do
    browser=${run%%:*} desk=${run#*:} program=build/native/app/x11/vardel kit_set=()
    [[ $desk != kit ]] || kit_set=(build/browser-tests/kit-set)
    if [[ $browser == package ]]; then
      browser=chromium program=$package
      lintian --fail-on error,warning "$package" >"$log/x11-$number-lintian.txt" 2>&1 ||
        echo "FAILED (lintian on $package)" >>"$log/x11-$number-lintian.txt"
    fi
    { timed_lane nice -n 5 tests/x11/vardel_browser.sh "$browser" build/web/practice.html "$program" \
      "build/browser-tests/vardel-${run%%:*}-$desk" "$desk" "${kit_set[@]}" || echo "FAILED ($run)"; } \
      >"$log/x11-$number-${run%%:*}-$desk.txt" 2>&1 &
    number=$((number + 1))
  done
  wait
done
wait' "$log" &
x11_pid=$!
x11_deadline=$((SECONDS + 1800))
# The browsers start and draw in bursts, less nice than the builds, so that they answer
# in time.
page_pids=()
for browser in chromium firefox; do
  setsid bash -c 'timed_lane "$@"' lane nice -n 10 tests/browser/web_page_test.sh "$browser" build/web/practice.html \
    build/native/tools/artgen build/native/tools/inspect/vardel-inspect "build/browser-tests/$browser" \
    >"$log/page-$browser.txt" 2>&1 &
  page_pids+=($!)
done
trap 'stop_group "$x11_pid"; for pid in "${page_pids[@]}"; do stop_group "$pid"; done; stop_wine; rm -rf "$log"' EXIT

phase native-asan "build and test under the address and undefined-behaviour sanitizers"
cmake --preset native-asan -DVARDEL_WARNINGS_AS_ERRORS=ON >/dev/null
low cmake --build --preset native-asan -j "$low_jobs"
native_status=0
low ctest --preset native-asan -j "$jobs" 2>&1 | tee "$log/native.txt" || native_status=$?

phase benchmarks "build the benchmarks and the simulator"
low cmake --build --preset native -j "$low_jobs" --target vardel_bench vardel-sim

# Only the engine's test program is built: the preset runs its tests.
phase native-tsan "the engine's hand-over under the thread sanitizer"
cmake --preset native-tsan -DVARDEL_WARNINGS_AS_ERRORS=ON >/dev/null
low cmake --build --preset native-tsan -j "$low_jobs" --target vardel_engine_tests
tsan_status=0
low ctest --preset native-tsan 2>&1 | tee "$log/tsan.txt" || tsan_status=$?

phase soak "an hour of auto-play in virtual time (ten minutes of it under the address sanitizer)"
soak_status=0
low scripts/soak.sh --hours 1 --leak-minutes 10 --no-build || soak_status=$?

phase page "the practice game as a web page, in Chromium and Firefox ESR (run beside the work above)"
browser_failed=0
for pid in "${page_pids[@]}"; do wait "$pid" || browser_failed=$((browser_failed + 1)); done
cat "$log"/page-*.txt

phase x11 "vardel's diagnostics and vardel in the browsers (run beside the work above)"
# Half an hour from its start at most (a normal run takes a quarter of that); what has not
# passed by then counts as failed.
while kill -0 "$x11_pid" 2>/dev/null && ((SECONDS < x11_deadline)); do sleep 1; done
if kill -0 "$x11_pid" 2>/dev/null; then
  echo "FAIL: the Linux program's runs did not end within half an hour of their start; stopping them" >&2
  stop_group "$x11_pid"
fi
wait "$x11_pid" || true
trap 'stop_wine; rm -rf "$log"' EXIT
cat "$log"/x11-*.txt
# What it sees, the desk changing under play, five browser runs and the package's.
x11_runs=8
x11_failed=$((x11_runs - $(cat "$log"/x11-*.txt | grep -c '^PASS (' || true) + $(cat "$log"/x11-*.txt | grep -c '^FAILED (lintian' || true)))

phase wine "the Windows programs under Wine (run beside the native work)"
wine_status=0
lanes_running() {
  local pid
  for pid in "${wine_pids[@]}"; do kill -0 "$pid" 2>/dev/null && return 0; done
  return 1
}
while lanes_running && ((SECONDS < wine_deadline)); do sleep 1; done
if lanes_running; then
  echo "FAIL: the Wine tests did not end within an hour of their start; stopping them" >&2
  stop_wine
  wine_status=124
else
  for pid in "${wine_pids[@]}"; do wait "$pid" || wine_status=$?; done
fi
trap 'rm -rf "$log"' EXIT
for lane in "${wine_lanes[@]}"; do
  echo "-- Wine lane $lane"
  cat "$log/wine-$lane.txt"
done
end_phase

# "F T" from ctest's summary line ("100% tests passed, 0 tests failed out of 58");
# "1 1" when there is none, so a run that never got to its tests counts as failed.
summary() {
  local line
  line=$(grep -E 'tests failed out of [0-9]+' "$1" | tail -1 || true)
  if [[ -z "$line" ]]; then echo "1 1"; return; fi
  sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1 \2/' <<<"$line"
}
read -r native_failed native_total <<<"$(summary "$log/native.txt")"
read -r tsan_failed tsan_total <<<"$(summary "$log/tsan.txt")"
wine_failed=0 wine_total=0
for lane in "${wine_lanes[@]}"; do
  read -r lane_failed lane_total <<<"$(summary "$log/wine-$lane.txt")"
  wine_failed=$((wine_failed + lane_failed))
  wine_total=$((wine_total + lane_total))
done
soak_failed=$((soak_status != 0 ? 1 : 0))
failed=$((native_failed + tsan_failed + wine_failed + soak_failed + browser_failed + x11_failed))
passed=$((native_total + tsan_total + wine_total + 1 + 2 + x11_runs - failed))

echo "== summary: native-asan $((native_total - native_failed))/$native_total," \
  "native-tsan $((tsan_total - tsan_failed))/$tsan_total, soak $((1 - soak_failed))/1, browsers $((2 - browser_failed))/2," \
  "vardel on Linux (what it sees, the desk changing, browsers on five desks, the package as installed) $((x11_runs - x11_failed))/$x11_runs," \
  "wine $((wine_total - wine_failed))/$wine_total"
echo "== phases: ${phase_times[*]/%/,} whole run $SECONDS s"
echo "$passed passed, $failed failed"
if ((native_status != 0 || tsan_status != 0 || soak_status != 0 || wine_status != 0 || failed != 0)); then exit 1; fi
