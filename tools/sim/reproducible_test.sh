#!/usr/bin/env bash
# vardel-sim gives the same output byte for byte for the same options, the wall time aside.
#   reproducible_test.sh VARDEL_SIM [OPTIONS...]
set -euo pipefail
sim=$1
shift
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for run in 1 2; do
  "$sim" "$@" --json | sed -E 's/, wall [0-9.]+ s$//; s/"wallSeconds":[0-9.e+-]+//' >"$out/$run.txt"
done
if ! diff "$out/1.txt" "$out/2.txt" >&2; then echo "FAIL: two runs differ" >&2; exit 1; fi
[[ -s "$out/1.txt" ]] || { echo "FAIL: no output" >&2; exit 1; }
echo "ok: $(wc -l <"$out/1.txt") lines, the same twice"
