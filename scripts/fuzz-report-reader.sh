#!/usr/bin/env bash
# Fuzzes vardel-report's reading of a log and the page it makes under the address and
# undefined-behaviour sanitizers for SECONDS (default 60). An input that crashes it is
# kept in tests/fuzz/report-regressions, where every test run replays it.
#   scripts/fuzz-report-reader.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/fuzz-reader.sh
fuzz_reader fuzz-report-reader.sh report_reader_fuzz tests/fuzz/report-seeds tests/fuzz/report-regressions log "$@"
