#!/usr/bin/env bash
# Builds the Windows zip twice from the last commit (git archive HEAD: uncommitted
# changes are not in it), in two folders of different names and lengths, and compares
# the two zips byte for byte. Status 0 when they are the same, 1 when not (the entries
# that differ are named) or a build failed, 2 on a usage error. Slow: two whole MinGW
# builds of vardel.exe and vardel-report.exe.
#   reproducible-zip.sh
set -euo pipefail
if (($# > 0)); then echo "reproducible-zip.sh: takes no arguments (given: $*)" >&2; exit 2; fi
cd "$(dirname "$0")/.."

work=$(mktemp -d "${TMPDIR:-/tmp}/vardel-reproducible-XXXXXX")
trap 'rm -rf "$work"' EXIT
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH

build_zip() {
  local source=$1
  mkdir -p "$source"
  git archive HEAD | tar -x -C "$source"
  (
    cd "$source"
    nice -n 10 cmake --preset mingw >"$source.configure.log" 2>&1
    nice -n 10 cmake --build --preset mingw -j2 --target vardel vardel-report >"$source.build.log" 2>&1
    cd build/mingw && nice -n 10 cpack >"$source.cpack.log" 2>&1
  ) || { echo "FAIL: the build in $source failed; its logs:" >&2; tail -n 20 "$source".*.log >&2; exit 1; }
  ls "$source"/build/mingw/Vardel-*-windows-x64.zip
}

first=$(build_zip "$work/a")
second=$(build_zip "$work/another-folder/vardel")
if cmp -s "$first" "$second"; then
  echo "ok: $(basename "$first") is the same byte for byte from two folders ($(stat -c %s "$first") bytes," \
       "sha256 $(sha256sum "$first" | cut -d' ' -f1))"
  exit 0
fi
echo "FAIL: the two builds' zips differ" >&2
diff <(unzip -lv "$first" | awk 'NR > 3 {print $NF, $1, $7}') <(unzip -lv "$second" | awk 'NR > 3 {print $NF, $1, $7}') >&2 || true
exit 1
