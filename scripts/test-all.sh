#!/usr/bin/env bash
# Builds everything and runs every test: the portable core under the address and
# undefined-behaviour sanitizers, the engine's threads under the thread sanitizer, the
# benchmarks (built, not run), an hour of auto-play in virtual time (scripts/soak.sh), and the Windows
# programs cross-built with MinGW-w64 and run under Wine. Warnings are errors.
# Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
if (($# > 0)); then echo "test-all.sh: takes no arguments (given: $*)" >&2; exit 2; fi

scripts/install-deps.sh

jobs=$(nproc)
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT

echo "== native-asan: build and test"
cmake --preset native-asan -DVARDEL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset native-asan -j "$jobs"
native_status=0
ctest --preset native-asan -j "$jobs" 2>&1 | tee "$log/native.txt" || native_status=$?

echo "== native-tsan: the engine's hand-over under the thread sanitizer"
cmake --preset native-tsan -DVARDEL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset native-tsan -j "$jobs"
tsan_status=0
ctest --preset native-tsan 2>&1 | tee "$log/tsan.txt" || tsan_status=$?

echo "== native: build the benchmarks"
cmake --preset native -DVARDEL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset native -j "$jobs" --target vardel_bench vardel-sim

echo "== soak: an hour of auto-play in virtual time (ten minutes of it under the address sanitizer)"
soak_status=0
scripts/soak.sh --hours 1 --leak-minutes 10 --no-build || soak_status=$?

echo "== mingw: cross build and Wine tests"
cmake --preset mingw -DVARDEL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset mingw -j "$jobs"
wine_status=0
tests/wine/with-wine-env.sh build/mingw/wineprefix ctest --preset mingw 2>&1 | tee "$log/wine.txt" || wine_status=$?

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
soak_failed=$((soak_status != 0 ? 1 : 0))
failed=$((native_failed + tsan_failed + wine_failed + soak_failed))
passed=$((native_total + tsan_total + wine_total + 1 - failed))

echo "== summary: native-asan $((native_total - native_failed))/$native_total," \
  "native-tsan $((tsan_total - tsan_failed))/$tsan_total, soak $((1 - soak_failed))/1," \
  "wine $((wine_total - wine_failed))/$wine_total"
echo "$passed passed, $failed failed"
if ((native_status != 0 || tsan_status != 0 || soak_status != 0 || wine_status != 0 || failed != 0)); then exit 1; fi
