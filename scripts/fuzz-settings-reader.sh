#!/usr/bin/env bash
# Fuzzes the settings file reader and writer on disk (platform/files) under the address
# and undefined-behaviour sanitizers for SECONDS (default 60): every input is loaded as
# Quorin.ini and one value written into it, which must read back with the others
# unchanged. An input that crashes it or breaks that is kept in
# tests/fuzz/settings-regressions, where every test run replays it.
#   scripts/fuzz-settings-reader.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/fuzz-reader.sh
fuzz_reader fuzz-settings-reader.sh settings_reader_fuzz tests/fuzz/settings-seeds tests/fuzz/settings-regressions ini "$@"
