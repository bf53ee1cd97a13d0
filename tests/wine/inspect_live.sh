#!/usr/bin/env bash
# `vardel-inspect --live` against a running practice.exe: it must find the practice
# window, locate the title screen and classify it.
#   inspect_live.sh PRACTICE_EXE INSPECT_EXE   (in the environment of with-wine-env.sh)
set -euo pipefail
practice_exe=$1
inspect_exe=$2

wine "$practice_exe" --seed 4 >/dev/null 2>&1 &
practice_pid=$!
trap 'kill "$practice_pid" 2>/dev/null || true' EXIT

report=""
for _ in $(seq 1 20); do
  sleep 1
  report=$(wine "$inspect_exe" --live 2>/dev/null | tr -d '\r') || true
  [[ $report == *'"located":true'* ]] && break
done
echo "vardel-inspect --live: $report"
[[ $report == *'"located":true,"anchorKind":3,'* ]] || { echo "FAIL: the title screen is not located" >&2; exit 1; }
[[ $report == *'"screen":"X................."'* ]] || { echo "FAIL: the title screen is not classified" >&2; exit 1; }
echo "ok inspect --live finds and classifies practice.exe"
