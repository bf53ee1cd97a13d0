#!/usr/bin/env bash
# End to end: vardel.exe's window as a user handles it. The options dialog opened from
# the menu writes Quorin.ini exactly (slider at the far right shows 10, "Always play
# again" off selects "Never Stop" and disables the list); Default then Cancel leaves the
# file byte for byte; with "Minimize to tray" on, minimising hides the window and adds
# the tray icon, and a double click on the icon restores it; at 96, 120 and 144 pixels
# an inch (each as the program reports the system's resolution) the skin fills the client
# area and every panel line shows whole.
#   vardel_window.sh VARDEL_EXE USER_HAND_EXE WORK_DIR   (in the environment of with-wine-env.sh)
set -euo pipefail
VARDEL_EXE=$1 HAND_EXE=$2 WORK=$3 PRACTICE_EXE=
source "$(dirname "$0")/vardel_e2e_lib.sh"
settings_file=$program_dir/Quorin.ini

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
[[ ! -e $settings_file.new ]] || fail "the copy the settings were written to is left beside Quorin.ini"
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

# Screen resolutions: at 96, 120 and 144 pixels an inch the client area is the skin's
# 227 x 328 pixels, on the screen pixel for pixel outside the controls and the panel
# lines, and every panel line's text shows whole: its full height, clear of the bottom of
# the rectangle that clips it.
skin_bitmap=$(dirname "$0")/../../res/bitmaps/156.bmp
# ImageMagick's rectangles (inclusive corners) over what is not the skin: the display
# control, the four buttons, and the bands of the panel lines.
not_skin() {
  local id x y w h
  for id in 1009 1003 1004 1005 1006; do
    read -r x y w h _ < <(control_state "$id")
    printf -- '-draw\nrectangle %d,%d %d,%d\n' "$x" "$y" $((x + w - 1)) $((y + h - 1))
  done
  printf -- '-draw\nrectangle 0,307 226,327\n-draw\nrectangle 0,197 226,226\n'
}
# "height bottom" of the near-black pixels (the text) in a client rectangle "x y w h" of
# the picture, counted from the rectangle's top; nothing when it holds none.
ink() {
  local picture=$1 x=$2 y=$3 w=$4 h=$5 crop
  crop=("$picture" -crop "${w}x$h+$x+$y" +repage -fx 'max(r,max(g,b)) < 0.25 ? 1 : 0')
  (($(convert "${crop[@]}" -format '%[fx:round(mean*w*h)]' info:) > 0)) || return 0
  # A black frame keeps the trim's background black when the text touches a corner.
  convert "${crop[@]}" -bordercolor black -border 1 -format '%@' info: | awk -F'[x+]' '{print $2, $4 - 1 + $2}'
}
for dpi in 96 120 144; do
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  : >"$vardel_log"
  launch_vardel
  wait_for_line '"text":"Game Not Found"' 20 || fail "at $dpi pixels an inch the status never showed \"Game Not Found\""
  read -r _ _ width height < <(hand find --title "$vardel_title" | sed -n 1p)
  read -r client_width client_height < <(hand find --title "$vardel_title" | sed -n 2p)
  shot=$WORK/vardel-$dpi-ppi.bmp
  hand shot --title "$vardel_title" --out "$(winepath -w "$shot")" || fail "no screenshot at $dpi pixels an inch"
  mapfile -t masks < <(not_skin)
  display=$(control_state 1009 | cut -d' ' -f1-4)
  # The round ran at its resolution: the program's own account of the system says so (a
  # Wine that ignored LogPixels would repeat the round at 96). Saved after the shot, so
  # that line 0's notice is not in it.
  hand menu --title "$vardel_title" --path "Help/Save what Vardel sees" || fail "the Help menu's command could not be chosen"
  wait_for_line '"event":"diagnostics",.*"ok":true' 30 || fail "at $dpi pixels an inch Vardel saved no diagnostics folder"
  folder=$(grep -o '"event":"diagnostics","folder":"[^"]*"' "$vardel_log" | tail -1 | cut -d'"' -f8)
  system_dpi=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["systemDpi"])' "$program_dir/$folder/system.json") ||
    fail "$folder/system.json tells no system resolution"
  ((system_dpi == dpi)) || fail "the round at $dpi pixels an inch ran at $system_dpi"
  hand close --title "$vardel_title" >/dev/null || true
  ends_within "$vardel_pid" 10 || fail "vardel.exe did not end within 10 s of its window's close at $dpi pixels an inch"
  [[ "$client_width $client_height" == "227 328" ]] ||
    fail "at $dpi pixels an inch the client area is $client_width x $client_height, not the skin's 227 x 328"
  ((dpi == 96)) || [[ $display == "8 11 220 180" ]] ||
    fail "at $dpi pixels an inch the display control is at $display, not 8 11 220 180"
  # The frame is as wide on the left as at the bottom.
  border=$(((width - client_width) / 2))
  client=$WORK/client-$dpi-ppi.png
  convert "$shot" -crop "227x328+$border+$((height - client_height - border))" +repage "$client"
  convert "$client" -fill black "${masks[@]}" "$WORK/shown.png"
  convert "$skin_bitmap" -fill black "${masks[@]}" "$WORK/skin.png"
  differing=$(compare -metric AE "$WORK/shown.png" "$WORK/skin.png" null: 2>&1 || true)
  [[ $differing == 0 ]] || fail "at $dpi pixels an inch $differing pixels of the skin differ on the screen (see $shot)"
  # Lines 0 (status), 2 (games), 3 (best score) and 4 (tokens), as the skin places them.
  for line in "status 9 308 143 17" "games 9 198 102 13" "best-score 112 198 110 13" "tokens 9 211 213 15"; do
    read -r name x y w h <<<"$line"
    read -r text_height text_bottom < <(ink "$client" "$x" "$y" "$w" "$h"; echo)
    [[ -n $text_height ]] || fail "at $dpi pixels an inch the $name line shows no text (see $shot)"
    ((text_height >= 9 && text_bottom < h)) ||
      fail "at $dpi pixels an inch the $name line is cut: text $text_height pixels high, ending at row $text_bottom of $h (see $shot)"
  done
  ok "at $dpi pixels an inch the client area is the skin, pixel for pixel, and every panel line shows whole"
done
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
