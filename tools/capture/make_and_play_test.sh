#!/usr/bin/env bash
# The capture kit as a player uses it, on the practice game drawn in another hand:
# screenshots of its screens with their plan, the set the kit makes of them, and
# vardel-sim playing two games with only that set, its statistics equal to the game's log;
# without the set Vardel does not click at all. The set checks sound as given to another
# player, packs into a zip that unzip takes, and a second make into its folder is refused
# unless told to replace it.
#   make_and_play_test.sh ARTGEN VARDEL_CAPTURE VARDEL_SIM WORK_DIR
set -euo pipefail
(($# == 4)) || { echo "usage: make_and_play_test.sh ARTGEN VARDEL_CAPTURE VARDEL_SIM WORK_DIR" >&2; exit 2; }
artgen=$1 capture=$2 sim=$3 work=$4
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
"$artgen" --screens "$work/shots" --art-seed 7
"$capture" make "$work/shots/plan.txt" "$work/set" --name "practice in hand 7" >"$work/make.txt" ||
  fail "make: $(cat "$work/make.txt")"
grep -q "pieces cut, letters learnt" "$work/make.txt" || fail "make: $(cat "$work/make.txt")"

"$sim" --art-seed 7 --bitmaps "$work/set" --games 2 --seed 5 --check >"$work/with-set.txt" ||
  fail "with the set: $(tail -8 "$work/with-set.txt")"
"$sim" --art-seed 7 --hours 0.1 --seed 5 >"$work/without-set.txt"
grep -Eq "clicks: +0," "$work/without-set.txt" || fail "Vardel clicked a game it cannot see: $(tail -4 "$work/without-set.txt")"

"$capture" check "$work/set" "$work/shots/plan.txt" >"$work/check.txt" || fail "check: $(cat "$work/check.txt")"
"$capture" pack "$work/set" "$work/set.zip" >/dev/null
unzip -tq "$work/set.zip" >/dev/null || fail "the packed set is not a sound zip"
[[ $(unzip -Z1 "$work/set.zip" | wc -l) == $(ls "$work/set" | wc -l) ]] || fail "the zip does not hold the set's every file"

if "$capture" make "$work/shots/plan.txt" "$work/set" >/dev/null 2>"$work/again.txt"; then fail "a set was overwritten untold"; fi
grep -q "already holds a set" "$work/again.txt" || fail "second make: $(cat "$work/again.txt")"
"$capture" make "$work/shots/plan.txt" "$work/set" --replace >/dev/null || fail "make --replace"
echo "passed"
