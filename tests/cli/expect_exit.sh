#!/usr/bin/env bash
# Runs a command and checks how it ends, for ctest (which sees only pass or fail):
#   expect_exit.sh --status N [--stderr-line REGEX] [--stdout REGEX] [--stdout-lacks REGEX] -- COMMAND [ARGS...]
# --status N             the command exits with status N (a crash never passes)
# --stderr-line REGEX    standard error is exactly one line, matching REGEX (grep -E);
#                        without it, standard error must be empty
# --stdout REGEX         standard output matches REGEX somewhere (given more than once:
#                        each of them)
# --stdout-lacks REGEX   standard output matches REGEX nowhere
# Carriage returns (Windows programs under Wine) are dropped before the checks.
set -uo pipefail

usage() { echo "expect_exit.sh: $1; usage: expect_exit.sh --status N [--stderr-line REGEX] [--stdout REGEX] [--stdout-lacks REGEX] -- COMMAND..." >&2; exit 2; }

status="" stderr_line="" stdout_lacks=""
stdout_has=()
while (($# > 0)) && [[ $1 != -- ]]; do
  (($# >= 2)) || usage "$1 needs a value"
  case $1 in
    --status) status=$2 ;;
    --stderr-line) stderr_line=$2 ;;
    --stdout) stdout_has+=("$2") ;;
    --stdout-lacks) stdout_lacks=$2 ;;
    *) usage "unknown option $1" ;;
  esac
  shift 2
done
(($# >= 2)) || usage "no command after --"
[[ $status =~ ^[0-9]+$ ]] || usage "--status needs a number"
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$@" >"$work/out" 2>"$work/err"
actual=$?
tr -d '\r' <"$work/out" >"$work/stdout"
tr -d '\r' <"$work/err" >"$work/stderr"
cat "$work/stdout"
cat "$work/stderr" >&2

failed=0
fail() { echo "FAIL: $1" >&2; failed=1; }
((actual == status)) || fail "exit status $actual, expected $status"
lines=$(grep -c '' "$work/stderr")
if [[ -n $stderr_line ]]; then
  ((lines == 1)) || fail "standard error has $lines lines, expected one"
  grep -Eq -- "$stderr_line" "$work/stderr" || fail "standard error does not match: $stderr_line"
else
  ((lines == 0)) || fail "standard error has $lines lines, expected none"
fi
for pattern in "${stdout_has[@]}"; do
  grep -Eq -- "$pattern" "$work/stdout" || fail "standard output does not match: $pattern"
done
if [[ -n $stdout_lacks ]] && grep -Eq -- "$stdout_lacks" "$work/stdout"; then fail "standard output matches: $stdout_lacks"; fi
exit "$failed"
