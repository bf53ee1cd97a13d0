# The fuzz scripts' common part: builds FUZZER under the address and undefined-behaviour
# sanitizers and runs it for SECONDS over the seeds in SEEDS, after the inputs kept in
# REGRESSIONS; an input that makes it fail is kept in REGRESSIONS (with EXTENSION), where
# every test run replays it. Source it from the repository's root, then call
#   fuzz_reader SCRIPT_NAME FUZZER SEEDS REGRESSIONS EXTENSION [SECONDS]
fuzz_reader() {
  local name=$1 fuzzer=$2 seeds=$3 regressions=$4 extension=$5
  shift 5
  local seconds=${1:-60}
  if (($# > 1)) || [[ ! $seconds =~ ^[0-9]+$ ]]; then
    echo "$name: give at most one argument, a number of seconds (given: $*)" >&2
    exit 2
  fi
  cmake --preset native-asan >/dev/null
  cmake --build --preset native-asan --target "$fuzzer"
  work=$(mktemp)
  trap 'rm -f "$work"' EXIT
  if ! "build/native-asan/tests/$fuzzer" "$seconds" "$seeds" "$regressions" "$work"; then
    mkdir -p "$regressions"
    local kept
    kept="$regressions/crash-$(sha1sum "$work" | cut -c1-12).$extension"
    cp "$work" "$kept"
    echo "the reader failed on an input, kept as $kept" >&2
    exit 1
  fi
}
