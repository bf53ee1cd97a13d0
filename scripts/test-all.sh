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

scripts/install-deps.sh

jobs=$(nproc)
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "== mingw: cross build"
cmake --preset mingw -DVARDEL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset mingw -j "$jobs"

# The Wine tests play in real time and mostly wait, so they run beside the native work;
# the native builds and tests run at the lowest priority, so the programs under Wine keep
# the processor they need when they want it. Their output follows at the end.
# In a process group of its own (setsid), so that stopping it reaches everything it runs;
# with-wine-env.sh ends its command, the Wine server and the display on TERM. It gets an
# hour; a normal run takes a quarter of that.
# The whole games on players' desks (wine.vardel_desks) take a desktop of two monitors
# and a prefix of their own, beside the rest.
echo "== wine: the Windows programs under Wine, in two desktops, beside what follows"
setsid tests/wine/with-wine-env.sh build/mingw/wineprefix ctest --preset mingw -E '^wine\.vardel_desks$' >"$log/wine.txt" 2>&1 &
wine_pid=$!
setsid tests/wine/with-wine-env.sh --two-monitors build/mingw/wineprefix-desks ctest --preset mingw -R '^wine\.vardel_desks$' \
  >"$log/wine-desks.txt" 2>&1 &
desks_pid=$!
wine_deadline=$((SECONDS + 3600))
# Ends one Wine lane's process group ($1): TERM, then KILL after 30 s.
stop_lane() {
  kill -TERM -- "-$1" 2>/dev/null || return 0
  local i
  for ((i = 0; i < 300; i++)); do
    kill -0 -- "-$1" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 -- "-$1" 2>/dev/null; then
    echo "test-all.sh: the Wine tests did not stop within 30 s of TERM; killing them" >&2
    kill -KILL -- "-$1" 2>/dev/null || true
  fi
  wait "$1" 2>/dev/null || true
}
stop_wine() {
  stop_lane "$wine_pid"
  stop_lane "$desks_pid"
}
trap 'stop_wine; rm -rf "$log"' EXIT
low() { nice -n 19 "$@"; }

echo "== native-asan: build and test"
cmake --preset native-asan -DVARDEL_WARNINGS_AS_ERRORS=ON >/dev/null
low cmake --build --preset native-asan -j "$jobs"
native_status=0
low ctest --preset native-asan -j "$jobs" 2>&1 | tee "$log/native.txt" || native_status=$?

echo "== native: build the benchmarks"
cmake --preset native -DVARDEL_WARNINGS_AS_ERRORS=ON >/dev/null
low cmake --build --preset native -j "$jobs" --target vardel_bench vardel-sim artgen vardel-inspect vardel

echo "== web: build the practice game's web page"
cmake --preset web -DVARDEL_WARNINGS_AS_ERRORS=ON >/dev/null
low cmake --build --preset web -j "$jobs"

# The Linux program saves what it sees with no game (about 10 s), then plays a whole game
# of the page on four desks, two at a time on desktops of their own (about three and a
# half minutes a pair, mostly waiting), beside the page's own test, the thread sanitizer's
# build and tests, the soak and the end of the Wine tests; their output follows at the end.
echo "== x11: vardel saves what it sees, and plays the web page in Chromium and Firefox ESR on four desks, beside what follows"
setsid bash -c 'log=$0
nice -n 5 tests/x11/vardel_sees.sh build/native/app/x11/vardel build/browser-tests/vardel-sees >"$log/x11-1-sees.txt" 2>&1 ||
  echo "FAILED (vardel sees)" >>"$log/x11-1-sees.txt"
# Two at a time, each on a desktop of its own: the browsers maximised on a display at
# 125 per cent, then Chromium maximised at 150 and Firefox in a window at 100 per cent.
number=2
for pair in "chromium:maximised-125 firefox:maximised-125" "chromium:maximised-150 firefox:window"; do
  for run in $pair; do
    browser=${run%%:*} desk=${run#*:}
    { nice -n 5 tests/x11/vardel_browser.sh "$browser" build/web/practice.html build/native/app/x11/vardel \
      "build/browser-tests/vardel-$browser-$desk" "$desk" || echo "FAILED ($browser, $desk)"; } \
      >"$log/x11-$number-$browser-$desk.txt" 2>&1 &
    number=$((number + 1))
  done
  wait
done
wait' "$log" &
x11_pid=$!
x11_deadline=$((SECONDS + 1800))
trap 'kill -TERM -- "-$x11_pid" 2>/dev/null || true; stop_wine; rm -rf "$log"' EXIT

# The page's test compares the browsers' screens with the native renderer's pictures
# (artgen) and finds the canvas by the reference bitmaps (vardel-inspect). The browsers
# start and draw in bursts, less nice than the builds, so that they answer in time.
echo "== web: the practice game as a web page, in Chromium and Firefox ESR"
browser_failed=0
for browser in chromium firefox; do
  nice -n 10 tests/browser/web_page_test.sh "$browser" build/web/practice.html build/native/tools/artgen \
    build/native/tools/inspect/vardel-inspect "build/browser-tests/$browser" || browser_failed=$((browser_failed + 1))
done

# Only the engine's test program is built: the preset runs its tests.
echo "== native-tsan: the engine's hand-over under the thread sanitizer"
cmake --preset native-tsan -DVARDEL_WARNINGS_AS_ERRORS=ON >/dev/null
low cmake --build --preset native-tsan -j "$jobs" --target vardel_engine_tests
tsan_status=0
low ctest --preset native-tsan 2>&1 | tee "$log/tsan.txt" || tsan_status=$?

echo "== soak: an hour of auto-play in virtual time (ten minutes of it under the address sanitizer)"
soak_status=0
low scripts/soak.sh --hours 1 --leak-minutes 10 --no-build || soak_status=$?

echo "== x11: vardel's diagnostics and vardel in the browsers (run beside the work above)"
# Half an hour from its start at most (a normal run takes a quarter of that); what has not
# passed by then counts as failed.
while kill -0 "$x11_pid" 2>/dev/null && ((SECONDS < x11_deadline)); do sleep 1; done
if kill -0 "$x11_pid" 2>/dev/null; then
  echo "FAIL: the Linux program's runs did not end within half an hour of their start; stopping them" >&2
  kill -TERM -- "-$x11_pid" 2>/dev/null || true
fi
wait "$x11_pid" || true
trap 'stop_wine; rm -rf "$log"' EXIT
cat "$log"/x11-*.txt
x11_failed=$((5 - $(cat "$log"/x11-*.txt | grep -c '^PASS (' || true)))

echo "== wine: the Windows programs under Wine (run beside the native work)"
wine_status=0
lane_running() { kill -0 "$wine_pid" 2>/dev/null || kill -0 "$desks_pid" 2>/dev/null; }
while lane_running && ((SECONDS < wine_deadline)); do sleep 1; done
if lane_running; then
  echo "FAIL: the Wine tests did not end within an hour of their start; stopping them" >&2
  stop_wine
  wine_status=124
else
  wait "$wine_pid" || wine_status=$?
  wait "$desks_pid" || wine_status=$?
fi
trap 'rm -rf "$log"' EXIT
cat "$log/wine.txt" "$log/wine-desks.txt"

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
read -r wine_failed wine_total <<<"$(summary "$log/wine.txt")"
read -r desks_failed desks_total <<<"$(summary "$log/wine-desks.txt")"
wine_failed=$((wine_failed + desks_failed))
wine_total=$((wine_total + desks_total))
soak_failed=$((soak_status != 0 ? 1 : 0))
failed=$((native_failed + tsan_failed + wine_failed + soak_failed + browser_failed + x11_failed))
passed=$((native_total + tsan_total + wine_total + 1 + 2 + 5 - failed))

echo "== summary: native-asan $((native_total - native_failed))/$native_total," \
  "native-tsan $((tsan_total - tsan_failed))/$tsan_total, soak $((1 - soak_failed))/1, browsers $((2 - browser_failed))/2," \
  "vardel on Linux (what it sees, browsers on four desks) $((5 - x11_failed))/5," \
  "wine $((wine_total - wine_failed))/$wine_total"
echo "$passed passed, $failed failed"
if ((native_status != 0 || tsan_status != 0 || soak_status != 0 || wine_status != 0 || failed != 0)); then exit 1; fi
