#!/usr/bin/env bash
# End to end: vardel.exe's window as a user handles it. The options dialog opened from
# the menu writes Quorin.ini exactly (slider at the far right shows 10, "Always play
# again" off selects "Never Stop" and disables the list); Default then Cancel leaves the
# file byte for byte; with "Minimize to tray" on, minimising hides the window and adds
# the tray icon, and a double click on the icon restores it; at 120 and 144 pixels an
# inch the window takes the sizes of the start-up rule.
#   vardel_window.sh VARDEL_EXE USER_HAND_EXE WORK_DIR   (in the environment of with-wine-env.sh)
set -euo pipefail
VARDEL_EXE=$1 HAND_EXE=$2 WORK=$3 PRACTICE_EXE=
source "$(dirname "$0")/vardel_e2e_lib.sh"
options_title="Program options"
settings_file=$program_dir/Quorin.ini

options_state() { hand state --title "$options_title" --control "$1" | sed -n 2p; }
open_options() {
  hand menu --title "$vardel_title" --path "Options/Program options" || fail "the menu did not open the options"
  hand find --title "$options_title" >/dev/null || fail "no options dialog"
}
options_gone() { ! hand find --title "$options_title" --timeout 0 >/dev/null; }
closed() { poll 5 options_gone; }

start_vardel
wait_for_line '"event":"start"' 20 || fail "vardel.exe wrote no start line"

# Options: Minimize to tray on, the slider to the far right, Always play again off, OK.
open_options
hand click --title "$options_title" --control 1263 || fail "no \"Minimize to tray\" box"
hand click --title "$options_title" --control 1045 || fail "no slider"
hand key --title "$options_title" --vk END || fail "End did not reach the slider"
[[ $(options_state 1001) == *"Play Speed        10  " ]] || fail "the speed caption shows: $(options_state 1001)"
ok "the slider at the far right shows 10 in the caption"
hand click --title "$options_title" --control 1042 || fail "no \"Always play again\" box"
list=$(options_state 1041)
[[ $list == *" disabled visible Never Stop" ]] || fail "the play-time list shows: $list"
ok "unchecking \"Always play again\" selects \"Never Stop\" and disables the list"
hand click --title "$options_title" --control 1 || fail "no OK button"
closed || fail "OK did not close the options dialog"
expected=$'[SPEED]\nPlaySpeed:=10\n[GENERAL]\nAlwaysHint:=1\nMinimizeToTray:=1\nAlwaysOnTop:=1\n[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=6\n[SOUND]\nPlaySoundOnStart2:=0\nSoundFile:=Quorin.wav\n[GAME]\nadventure=0'
written=$(tr -d '\r' <"$settings_file" | grep -v '^$')
[[ $written == "$expected" ]] || fail "Quorin.ini holds
$written"
wait_for_line '"event":"settingsSaved","ok":true' 5 || fail "Vardel's log has no saved settings"
ok "OK writes Quorin.ini with exactly the keys and values, in order"

# Default, then Cancel: nothing changes.
cp "$settings_file" "$WORK/Quorin.before"
open_options
hand click --title "$options_title" --control 1161 || fail "no Default button"
hand click --title "$options_title" --control 2 || fail "no Cancel button"
closed || fail "Cancel did not close the options dialog"
cmp -s "$settings_file" "$WORK/Quorin.before" || fail "Default then Cancel changed Quorin.ini"
ok "Default then Cancel leaves Quorin.ini byte for byte unchanged"

# Minimise to the tray (the system command the caption's minimise box sends), then the
# tray icon's double click (the message the notification area sends).
hand post --title "$vardel_title" --message 0x112 --wparam 0xF020 || fail "the minimise command was not sent"
wait_for_line '"event":"window","state":"tray"' 5 || fail "minimising did not hide the window to the tray"
[[ $(hand state --title "$vardel_title" | sed -n 1p) == hidden* ]] || fail "the window is still shown"
! grep -q '"event":"failure"' "$vardel_log" || fail "$(grep '"event":"failure"' "$vardel_log")"
ok "minimising with \"Minimize to tray\" on hides the window and adds the tray icon"
hand post --title "$vardel_title" --message 0x419 --wparam 1 --lparam 0x203 || fail "the tray message was not sent"
wait_for_line '"event":"window","state":"restored"' 5 || fail "the tray icon's double click did not restore the window"
[[ $(hand state --title "$vardel_title" | sed -n 1p) == "visible normal"* ]] || fail "the window is not shown again"
ok "a double click on the tray icon restores the window"
hand close --title "$vardel_title" || fail "vardel.exe could not be closed"
wait_for_line '"event":"exit"' 10 || fail "closing the window did not end the program"
ends_within "$vardel_pid" 10 || fail "vardel.exe's process did not end within 10 s of its exit line"

# Higher screen resolutions: the window from the skin's 227 x 328 pixels, x 1.03 wide and
# x 1.18 (up to 120) or x 1.21 (up to 144) high.
for case in "120 233 387" "144 233 396"; do
  read -r dpi width height <<<"$case"
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  start_vardel
  size=$(hand find --title "$vardel_title" | sed -n 1p | cut -d' ' -f3-4)
  hand shot --title "$vardel_title" --out "$(winepath -w "$WORK/vardel-$dpi-ppi.bmp")" || true
  hand close --title "$vardel_title" >/dev/null || true
  ends_within "$vardel_pid" 10 || fail "vardel.exe did not end within 10 s of its window's close at $dpi pixels an inch"
  [[ $size == "$width $height" ]] || fail "at $dpi pixels an inch the window is $size, not $width $height"
  ok "at $dpi pixels an inch the window is $width x $height"
done
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
