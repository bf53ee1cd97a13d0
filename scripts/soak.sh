#!/usr/bin/env bash
# A long run of the whole assistant auto-playing the practice game in virtual time
# (vardel-sim, settings with "play again" on), checking that
#  - the games, best score and tokens on the panel equal the practice game's own log,
#  - no click left the game window,
#  - resident memory does not climb: after the first quarter (warm-up), it may rise from its
#    lowest to the end by no more than a stated budget, and never at every progress line
#    (scripts/lib/memory-climb.sh); noise is no leak,
#  - nothing leaks under the address sanitizer (a shorter run of the sanitizer build
#    beside it: a leak shows in the first games already; the sanitizer build is slow).
# It prints the speed (virtual seconds per wall second); benchmarks check speed goals.
#   scripts/soak.sh [--hours H] [--leak-minutes M] [--no-build]
# Defaults: 24 virtual hours, 60 virtual minutes under the sanitizer. --no-build uses
# build/native and build/native-asan as they are. Exit status: 0 every check passed,
# 1 a check failed, 2 a usage error.
set -euo pipefail
cd "$(dirname "$0")/.."

hours=24
leak_minutes=60
build=1
while (($#)); do
  case "$1" in
    --hours) hours=${2:-}; shift 2 || true ;;
    --leak-minutes) leak_minutes=${2:-}; shift 2 || true ;;
    --no-build) build=0; shift ;;
    *) echo "soak.sh: unknown option $1 (usage: soak.sh [--hours H] [--leak-minutes M] [--no-build])" >&2; exit 2 ;;
  esac
done
[[ "$hours" =~ ^[0-9]+$ && "$hours" -gt 0 ]] || { echo "soak.sh: --hours wants a whole number above 0" >&2; exit 2; }
[[ "$leak_minutes" =~ ^[0-9]+$ && "$leak_minutes" -gt 0 ]] || { echo "soak.sh: --leak-minutes wants a whole number above 0" >&2; exit 2; }

if ((build)); then
  scripts/install-deps.sh
  cmake --preset native >/dev/null && cmake --build --preset native --target vardel-sim
  cmake --preset native-asan >/dev/null && cmake --build --preset native-asan --target vardel-sim
fi
sim=build/native/tools/sim/vardel-sim
sim_asan=build/native-asan/tools/sim/vardel-sim
settings=scripts/soak-settings.ini
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# About 24 progress lines for the memory verdict: every 2.5 % of the run, at least
# 5 virtual minutes apart (12 lines for an hour).
progress=$(awk "BEGIN { p = $hours * 60 / 24; print (p < 5 ? 5 : p) }")

# Each run gets a wall-clock deadline: 20 virtual seconds a second for the run (about a
# twentieth of its speed on a quiet core), 2 for the sanitizer build, and ten minutes more.
# A run still going then is ended and the soak fails, naming it.
wait_within() {
  local pid=$1 deadline=$2 what=$3 status=0
  while kill -0 "$pid" 2>/dev/null; do
    if ((SECONDS >= deadline)); then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      echo "FAIL: $what did not end within its deadline" >&2
      return 124
    fi
    sleep 1
  done
  wait "$pid" || status=$?
  return "$status"
}
run_budget=$((hours * 3600 / 20 + 600))
leak_budget=$((leak_minutes * 60 / 2 + 600))
run_deadline=$((SECONDS + run_budget))
leak_deadline=$((SECONDS + leak_budget))

echo "soak: $hours virtual hours (and $leak_minutes minutes under the address sanitizer)"
"$sim" --hours "$hours" --settings "$settings" --check --progress "$progress" --json >"$out/run.txt" &
run_pid=$!
leak_hours=$(awk "BEGIN { print $leak_minutes / 60 }")
ASAN_OPTIONS=detect_leaks=1 "$sim_asan" --hours "$leak_hours" --settings "$settings" --check >"$out/leak.txt" 2>&1 &
leak_pid=$!
run_status=0
wait_within "$run_pid" "$run_deadline" "the run of $hours virtual hours ($run_budget s)" || run_status=$?
leak_status=0
wait_within "$leak_pid" "$leak_deadline" "the sanitizer run of $leak_minutes virtual minutes ($leak_budget s)" || leak_status=$?

grep -E '^\[.*\] (progress|game [0-9]+:)' "$out/run.txt" | grep progress || true
sed -n '/^summary/,$p' "$out/run.txt" | grep -v '^{'
failed=0
if ((run_status != 0)); then
  echo "FAIL: the run ended with status $run_status" >&2
  grep '^check failed' "$out/run.txt" >&2 || true
  failed=1
fi
scripts/lib/memory-climb.sh <"$out/run.txt" || failed=1
json=$(tail -1 "$out/run.txt")
virtual=$(grep -oE '"virtualSeconds":[0-9.]+' <<<"$json" | cut -d: -f2)
wall=$(grep -oE '"wallSeconds":[0-9.e+-]+' <<<"$json" | cut -d: -f2)
if [[ -n "$virtual" && -n "$wall" ]]; then
  awk "BEGIN { printf \"speed: %.0f virtual seconds per wall second (%.1f s wall for %.0f s virtual)\n\", $virtual / $wall, $wall, $virtual }"
fi
if ((leak_status != 0)); then
  echo "FAIL: the sanitizer run ended with status $leak_status" >&2
  grep -E 'ERROR|SUMMARY|check failed' "$out/leak.txt" >&2 || true
  failed=1
else
  echo "address sanitizer: no leak, no error, statistics equal the log ($(grep -oE 'games [0-9]+' "$out/leak.txt" | tail -1))"
fi
((failed == 0)) && echo "soak: ok"
exit "$failed"
