#!/usr/bin/env bash
# Vardel as a Windows player gets it: the zip unpacked into a folder that holds nothing
# else, vardel.exe started from there beside practice.exe. The version it shows (window
# title, log's start line, version resource) is CMake's; the options dialog's OK makes
# Quorin.ini beside it, Vardel.log is there too; AutoPlay plays one whole game.
#   vardel_installed.sh ZIP VERSION PRACTICE_EXE USER_HAND_EXE WORK_DIR   (in the environment of with-wine-env.sh)
set -euo pipefail
VARDEL_ZIP=$1 VARDEL_VERSION=$2 PRACTICE_EXE=$3 HAND_EXE=$4 WORK=$5
source "$(dirname "$0")/vardel_e2e_lib.sh"

unpacked=$(cd "$program_dir" && find . -mindepth 1 | sort | tr '\n' ' ')
[[ $unpacked == "./LICENSE.txt ./README.txt ./vardel-report.exe ./vardel.exe " ]] ||
  fail "the zip holds: $unpacked"
ok "the zip holds vardel.exe, vardel-report.exe, README.txt and LICENSE.txt, nothing else"

read -r product fixed < <(python3 "$(dirname "$0")/../support/pe_version.py" "$program_dir/vardel.exe")
[[ $product == "$VARDEL_VERSION" && $fixed == "$VARDEL_VERSION".* ]] ||
  fail "vardel.exe's version resource says $product ($fixed), CMake says $VARDEL_VERSION"
ok "vardel.exe's version resource says $product ($fixed)"

start_practice 5
# The title carries CMake's version: launch_vardel finds the window by it.
start_vardel
wait_for_line "\"event\":\"start\",\"version\":\"$VARDEL_VERSION\"" 5 ||
  fail "the log's start line does not give the version $VARDEL_VERSION"
ok "the window's title and the log's start line show the version $VARDEL_VERSION"

[[ ! -e $program_dir/Quorin.ini ]] || fail "Quorin.ini is there before the options were saved"
open_options
hand click --title "$options_title" --control 1045 || fail "no slider"
hand key --title "$options_title" --vk HOME || fail "Home did not reach the slider"
hand click --title "$options_title" --control 1 || fail "no OK button"
closed || fail "OK did not close the options dialog"
grep -q '^PlaySpeed:=1' "$program_dir/Quorin.ini" 2>/dev/null || fail "OK wrote no Quorin.ini with PlaySpeed:=1 beside vardel.exe"
ok "Quorin.ini and Vardel.log are beside vardel.exe"

wait_for_line '"text":"Monitoring game\.\.\."' 30 || fail "the status never reached \"Monitoring game...\""
hand click --title "$vardel_title" --control 1003 || fail "the AutoPlay button could not be clicked"
wait_for_line '"event":"autoPlay","on":true' 10 || fail "auto-play did not start"
# One game takes about three minutes at speed 1.
wait_for_line '"finishedGame":true' 400 || fail "no whole game played within 400 s"
ok "auto-play played a whole game"
