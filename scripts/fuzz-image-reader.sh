#!/usr/bin/env bash
# Fuzzes the picture reader of vardel-inspect under the address and undefined-behaviour
# sanitizers for SECONDS (default 60). An input that crashes it is kept in
# tests/fuzz/regressions, where every test run replays it.
#   scripts/fuzz-image-reader.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if (($# > 1)) || [[ ! $seconds =~ ^[0-9]+$ ]]; then
  echo "fuzz-image-reader.sh: give at most one argument, a number of seconds (given: $*)" >&2
  exit 2
fi

cmake --preset native-asan >/dev/null
cmake --build --preset native-asan --target image_reader_fuzz
work=$(mktemp)
trap 'rm -f "$work"' EXIT
if ! build/native-asan/tests/image_reader_fuzz "$seconds" tests/fuzz/seeds tests/fuzz/regressions "$work"; then
  kept="tests/fuzz/regressions/crash-$(sha1sum "$work" | cut -c1-12).bin"
  cp "$work" "$kept"
  echo "the reader failed on an input, kept as $kept" >&2
  exit 1
fi
