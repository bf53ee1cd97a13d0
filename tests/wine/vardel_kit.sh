#!/usr/bin/env bash
# The capture kit as a Windows player uses it, on practice.exe drawn in another hand:
# screenshots of its screens (artgen.exe writes them with the plan a player writes of
# them), the set vardel-capture.exe makes of them in the bitmaps folder beside vardel.exe,
# and AutoPlay playing a whole game with it, its statistics equal to the game's log (so
# the learnt letters read the end panels). Vardel's start line names the set.
#   vardel_kit.sh VARDEL_EXE PRACTICE_EXE USER_HAND_EXE ARTGEN_EXE CAPTURE_EXE WORK_DIR
#   (in the environment of with-wine-env.sh)
set -euo pipefail
VARDEL_EXE=$1 PRACTICE_EXE=$2 HAND_EXE=$3 ARTGEN_EXE=$4 CAPTURE_EXE=$5 WORK=$6
source "$(dirname "$0")/vardel_e2e_lib.sh"
art_seed=7

wine "$ARTGEN_EXE" --screens "$(winepath -w "$WORK/shots")" --art-seed "$art_seed" >/dev/null 2>&1 ||
  fail "artgen.exe wrote no screens"
wine "$CAPTURE_EXE" make "$(winepath -w "$WORK/shots/plan.txt")" "$(winepath -w "$program_dir/bitmaps")" \
  --name "practice in hand $art_seed" >"$WORK/make.txt" 2>&1 || fail "vardel-capture.exe made no set: $(tr -d '\r' <"$WORK/make.txt")"
ok "vardel-capture.exe: $(tr -d '\r' <"$WORK/make.txt" | head -1)"

write_settings "[SPEED]" "PlaySpeed:=1"
wine "$PRACTICE_EXE" --seed 5 --art-seed "$art_seed" --log "$(winepath -w "$practice_log")" >/dev/null 2>&1 &
pids+=($!)
hand find --title "$practice_title" >/dev/null || fail "practice.exe shows no window"
start_vardel
wait_for_line "\"pictureSet\":\"practice in hand $art_seed\".*\"ownBitmapsInUse\":1,\"lettersLearned\":true" 5 ||
  fail "the start line does not name the set: $(grep -m1 '"event":"start"' "$vardel_log")"
ok "the start line names the set, one of Vardel's own pictures in use, the letters learnt"

wait_for_line '"text":"Monitoring game\.\.\."' 30 || fail "the status never reached \"Monitoring game...\""
hand click --title "$vardel_title" --control 1003 || fail "the AutoPlay button could not be clicked"
wait_for_line '"event":"autoPlay","on":true' 10 || fail "auto-play did not start"
played_again() { awk '/"panel","screen":"game-end"/ {n++} n == 1 && /"hit":"play-again"/ {found = 1} END {exit !found}' "$practice_log"; }
# One game takes about three minutes at speed 1.
poll 400 played_again || fail "no whole game with \"Play again\" within 400 s"
ok "auto-play played a whole game of the other hand and pressed \"Play again\""

check_statistics_against_log 1
ok "Vardel's statistics equal the game's log"
