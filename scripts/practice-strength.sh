#!/usr/bin/env bash
# How well the assistant plays the living practice game: vardel-sim --compare over 50
# seeded games (the assistant, idle and a random clicker on the same seeds), and the
# table in docs/practice.md between its two marker lines replaced by the new one.
#   scripts/practice-strength.sh
# Builds vardel-sim (build/native) first. Exit status: 0 the table was written, 1 the
# document lacks the marker lines, 2 a usage error.
set -euo pipefail
cd "$(dirname "$0")/.."
(($# == 0)) || { echo "practice-strength.sh: takes no arguments (given: $*)" >&2; exit 2; }

cmake --preset native >/dev/null
cmake --build --preset native --target vardel-sim -j2 >/dev/null
table=$(build/native/tools/sim/vardel-sim --compare --games 50 --seed 1)
echo "$table"

doc=docs/practice.md
begin='<!-- strength table: scripts/practice-strength.sh writes it -->'
end='<!-- end of the strength table -->'
grep -qxF "$begin" "$doc" && grep -qxF "$end" "$doc" || { echo "practice-strength.sh: $doc lacks the table's marker lines" >&2; exit 1; }
TABLE="$table" BEGIN="$begin" END="$end" awk '
  $0 == ENVIRON["BEGIN"] { print; print ENVIRON["TABLE"]; skipping = 1; next }
  $0 == ENVIRON["END"] { skipping = 0 }
  !skipping { print }
' "$doc" >"$doc.new"
mv "$doc.new" "$doc"
echo "written to $doc"
