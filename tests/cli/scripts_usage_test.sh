#!/usr/bin/env bash
# The scripts a user runs refuse arguments they do not take with one line and exit
# status 2, before they build or install anything. cmake, ctest, dpkg-query, apt-get and
# sudo are stand-ins that fail, so a script that goes on regardless fails here at once.
#   scripts_usage_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$(realpath "$1")
expect_exit="bash $(dirname "$(realpath "$0")")/expect_exit.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in cmake ctest dpkg-query apt-get sudo; do printf '#!/bin/sh\necho "%s ran" >&2\nexit 97\n' "$tool" >"$work/bin/$tool"; done
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH"

failed=0
# script | arguments | the line
while IFS='|' read -r script arguments line; do
  read -ra args <<<"$arguments"
  $expect_exit --status 2 --stderr-line "^$line" -- bash "$source_dir/scripts/$script" "${args[@]}" ||
    { echo "FAIL: $script $arguments" >&2; failed=1; }
done <<'CASES'
test-all.sh|--help|test-all.sh: takes no arguments \(given: --help\)$
install-deps.sh|--yes|install-deps.sh: takes no arguments \(given: --yes\)$
fuzz-image-reader.sh|ten|fuzz-image-reader.sh: give at most one argument, a number of seconds
fuzz-image-reader.sh|10 20|fuzz-image-reader.sh: give at most one argument, a number of seconds
practice-strength.sh|--games 5|practice-strength.sh: takes no arguments \(given: --games 5\)$
reproducible-zip.sh|--keep|reproducible-zip.sh: takes no arguments \(given: --keep\)$
run-demo.sh|--watch|run-demo.sh: unknown argument: --watch; usage: scripts/run-demo.sh \[--verbose\] \[--browser chromium\|firefox\]$
run-demo.sh|--browser opera|run-demo.sh: --browser takes chromium or firefox; usage: scripts/run-demo.sh
CASES
exit "$failed"
