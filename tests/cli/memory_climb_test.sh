#!/usr/bin/env bash
# scripts/lib/memory-climb.sh, the soak's memory verdict, fed made-up progress lines: a
# noisy but flat series, a steady climb and a slow leak with dips after warm-up, the
# budget's edge, and the cases between.
#   memory_climb_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$(realpath "$1")
expect_exit="bash $(dirname "$(realpath "$0")")/expect_exit.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The progress lines of vardel-sim, five virtual minutes apart, for the given figures.
progress_lines() {
  local minutes=0 figure
  for figure in "$@"; do
    minutes=$((minutes + 5))
    echo "[$((minutes / 60)):$(printf %02d $((minutes % 60))):00] progress: games $minutes, resident $figure kB"
  done
}

failed=0
# status | figures | what standard output or the error line says
while IFS='|' read -r status figures said; do
  read -ra series <<<"$figures"
  progress_lines "${series[@]}" >"$work/lines"
  checks=(--stdout "^memory: no leak shown, .*$said")
  ((status == 0)) || checks=(--stderr-line "^FAIL: .*$said")
  $expect_exit --status "$status" "${checks[@]}" -- bash "$source_dir/scripts/lib/memory-climb.sh" <"$work/lines" ||
    { echo "FAIL: $figures" >&2; failed=1; }
done <<'CASES'
0|40000 45000 49000 49100 49050 49200 49150 49180 49100 49210 49190 49200|49100 49050 .* 49200 kB after warm-up \(3 lines\); 150 kB from the lowest 49050 kB to 49200 kB at the end \(budget 2048 kB\); 4 of 8 steps rose$
0|49312 49312 49312 49312 49312 49312 49312 49312|49312 kB after warm-up \(2 lines\); 0 kB .*; 0 of 5 steps rose$
0|40000 40100 40200 49000 49000 49004 49004 49004 49008 49008 49008 49008|8 kB from the lowest 49000 kB .*; 2 of 8 steps rose$
0|40000 45000 49000 49100 49050 49200 49150 49180 49100 49210 49190 52000|160 kB from the lowest 49050 kB to 49210 kB at the end
0|40000 45000 49000 49000 50000 49500 51048 51000 51048|2048 kB from the lowest 49000 kB to 51048 kB
1|40000 45000 49000 49000 50000 49500 51049 51000 51049|rose above its budget: .* 2049 kB from the lowest 49000 kB to 51049 kB
1|45000 46000 47000 48000 49000 50000 49900 51000 52000 53000 54000 55000|rose above its budget: .* 6000 kB from the lowest 48000 kB to 54000 kB at the end .*; 7 of 8 steps rose$
1|40000 45000 49000 49000 49800 49700 50500 50400 51200 51100 51900 51800|rose above its budget: .* 2800 kB from the lowest 49000 kB to 51800 kB at the end .*; 4 of 8 steps rose$
1|40000 45000 49000 49100 49200 49300 49400 49500 49600 49700 49800 49900|climbed at every progress line: 49100 49200 .* 49900 kB after warm-up \(3 lines\); 700 kB .*; 8 of 8 steps rose$
1|48000 49000 49001 49002 49003|climbed at every progress line: 49000 49001 49002 49003 kB
1|49000 49100 49050 49000|4 resident memory figures, too few to judge
1||0 resident memory figures, too few to judge
CASES
exit "$failed"
