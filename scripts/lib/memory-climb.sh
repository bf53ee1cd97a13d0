#!/usr/bin/env bash
# Judges resident memory by the progress lines of vardel-sim (`... resident N kB`) read
# from standard input. The first quarter of the lines is warm-up: the allocator settles
# while the games reach their larger battles. After it a leak shows in two ways, and
# either fails:
#  - a rise above the budget from the lowest figure to the end, however often memory
#    dipped on the way. The end is the middle one of the last three figures: one high
#    reading at the end is noise, while a leak raises every later figure. The budget is
#    well above the noise of a flat run (a few hundred kB up and down);
#  - a steady climb below the budget, memory higher at every progress line than at the
#    line before.
# The address-sanitizer run finds leaks themselves. Prints the figures after warm-up and
# the verdict.
#   memory-climb.sh < SIM_OUTPUT
# Exit status: 0 no leak shown; 1 a rise above the budget, a steady climb, or too few
# lines to tell.
set -euo pipefail
readonly least_judged=4 budget_kb=2048

mapfile -t resident < <(grep -oE 'resident [0-9]+ kB' | grep -oE '[0-9]+' || true)
count=${#resident[@]}
warm_up=$((count / 4))
judged=("${resident[@]:warm_up}")
n=${#judged[@]}
if ((n < least_judged)); then
  echo "FAIL: $count resident memory figures, too few to judge ($least_judged after the first quarter are needed)" >&2
  exit 1
fi
lowest=$(printf '%s\n' "${judged[@]}" | sort -n | head -1)
end=$(printf '%s\n' "${judged[@]:n-3}" | sort -n | sed -n 2p)
rise=$((end - lowest))
rises=0
for ((i = 1; i < n; i++)); do
  if ((judged[i] > judged[i - 1])); then rises=$((rises + 1)); fi
done
figures="${judged[*]} kB after warm-up ($warm_up lines); $rise kB from the lowest $lowest kB to $end kB at the end \
(budget $budget_kb kB); $rises of $((n - 1)) steps rose"
if ((rise > budget_kb)); then
  echo "FAIL: resident memory rose above its budget: $figures" >&2
  exit 1
fi
if ((rises == n - 1)); then
  echo "FAIL: resident memory climbed at every progress line: $figures" >&2
  exit 1
fi
echo "memory: no leak shown, $figures"
