#!/usr/bin/env bash
# Fuzzes the picture reader of vardel-inspect under the address and undefined-behaviour
# sanitizers for SECONDS (default 60). An input that crashes it is kept in
# tests/fuzz/regressions, where every test run replays it.
#   scripts/fuzz-image-reader.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/fuzz-reader.sh
fuzz_reader fuzz-image-reader.sh image_reader_fuzz tests/fuzz/seeds tests/fuzz/regressions bin "$@"
