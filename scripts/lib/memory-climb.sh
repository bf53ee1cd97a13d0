#!/usr/bin/env bash
# Judges resident memory by the progress lines of vardel-sim (`... resident N kB`) read
# from standard input. The first quarter of the lines is warm-up: the allocator settles
# while the games reach their larger battles. After it a leak shows as a steady climb,
# memory higher at every progress line than at the line before; noise up and down, or a
# step now and then, is no leak (the address-sanitizer run finds leaks themselves). Prints
# the figures after warm-up and the verdict.
#   memory-climb.sh < SIM_OUTPUT
# Exit status: 0 no steady climb; 1 a steady climb, or too few lines to tell one.
set -euo pipefail
readonly least_judged=4

mapfile -t resident < <(grep -oE 'resident [0-9]+ kB' | grep -oE '[0-9]+' || true)
count=${#resident[@]}
warm_up=$((count / 4))
judged=("${resident[@]:warm_up}")
if ((${#judged[@]} < least_judged)); then
  echo "FAIL: $count resident memory figures, too few to judge ($least_judged after the first quarter are needed)" >&2
  exit 1
fi
rises=0
for ((i = 1; i < ${#judged[@]}; i++)); do
  if ((judged[i] > judged[i - 1])); then rises=$((rises + 1)); fi
done
steps=$((${#judged[@]} - 1))
figures="${judged[*]} kB after warm-up ($warm_up lines); $rises of $steps steps rose"
if ((rises == steps)); then
  echo "FAIL: resident memory climbed at every progress line: $figures" >&2
  exit 1
fi
echo "memory: no steady climb, $figures"
