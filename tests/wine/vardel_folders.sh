#!/usr/bin/env bash
# End to end: vardel.exe run from folders a player's Downloads may be in. From a folder
# named with letters outside the ANSI code page ("Łukasz", "Пользователь") the program
# reads Quorin.ini, opens Vardel.log, writes a diagnostics folder with its pictures and
# saves its settings there. From a folder it may not write, it keeps all of them in
# %LOCALAPPDATA%\Vardel instead, and its log's start line and About box say so.
#   vardel_folders.sh VARDEL_EXE USER_HAND_EXE WORK_DIR   (in the environment of with-wine-env.sh)
# Exit status 77 (skipped) when no folder can be made unwritable here.
set -euo pipefail
VARDEL_EXE=$1 HAND_EXE=$2 WORK=$3 PRACTICE_EXE=
# A protected folder left by an earlier run would stop the library's fresh start.
[[ -d $WORK ]] && chattr -R -i "$WORK" 2>/dev/null || true
source "$(dirname "$0")/vardel_e2e_lib.sh"
options_title="Program options"
about_title="About Vardel"

protected=""
unprotect() { [[ -z $protected ]] || { chattr -i "$protected" 2>/dev/null || true; chmod u+w "$protected"; }; }
trap 'unprotect; stop_all' EXIT

# Puts vardel.exe in the folder $WORK/$1.
place_program() {
  program_dir=$WORK/$1
  mkdir -p "$program_dir"
  cp "$VARDEL_EXE" "$program_dir/vardel.exe"
}

# Runs the program placed last with a Quorin.ini of speed 3 in the folder $1, where its
# own files are expected: the settings read and saved, the log written, a diagnostics
# folder with both pictures.
check_own_files() {
  local own=$1 folder
  vardel_log=$own/Vardel.log
  mkdir -p "$own"
  printf '%s\r\n' '[SPEED]' 'PlaySpeed:=3' >"$own/Quorin.ini"
  # The start line is all there is to wait for: the menu command finds the window itself.
  wine "$program_dir/vardel.exe" >/dev/null 2>&1 &
  vardel_pid=$!
  pids+=($vardel_pid)
  wait_for_line '"event":"start".*"PlaySpeed":3' 20 || fail "no start line with the settings' speed 3 in $vardel_log"
  hand menu --title "$vardel_title" --path "Help/Save what Vardel sees" || fail "the Help menu's command could not be chosen"
  wait_for_line '"event":"diagnostics".*"ok":true' 30 || fail "no diagnostics folder written whole"
  folder=$(find "$own" -maxdepth 1 -type d -name 'Vardel-diagnostics-*' | head -1)
  [[ -n $folder && -s $folder/capture.png && -s $folder/overlay.png ]] || fail "no pictures in a diagnostics folder in $own"
  hand menu --title "$vardel_title" --path "Options/Program options" || fail "the menu did not open the options"
  hand click --title "$options_title" --control 1 || fail "no OK button in the options"
  wait_for_line '"event":"settingsSaved","ok":true' 10 || fail "the settings were not saved"
  [[ $(tr -d '\r' <"$own/Quorin.ini") == *"PlaySpeed:=3"*"AlwaysHint:="* ]] || fail "Quorin.ini in $own holds $(cat "$own/Quorin.ini")"
}

close_vardel() {
  hand close --title "$vardel_title" || fail "vardel.exe could not be closed"
  wait_for_line '"event":"exit"' 10 || fail "closing the window did not end the program"
  ends_within "$vardel_pid" 10 || fail "vardel.exe's process did not end within 10 s of its exit line"
}

for name in Łukasz Пользователь; do
  place_program "$name/Downloads"
  check_own_files "$program_dir"
  folder='"[^"]*'"$name"'\\\\Downloads\\\\"'
  has_line '"folders":\{"settings":'"$folder"',"log":'"$folder"',"besideProgram":true\}' "$vardel_log" 1 ||
    fail "the start line does not name the folder $name\\Downloads"
  close_vardel
  ok "from a folder named \"$name\": Quorin.ini read and saved, Vardel.log, a diagnostics folder with its pictures"
done

# A folder the program may not write: permission bits, or for root (whom they do not
# stop) the immutable mark.
place_program "Program Files/Vardel"
protected=$program_dir
writable() { touch "$protected/probe" 2>/dev/null && rm -f "$protected/probe"; }
chmod a-w "$protected"
writable && chattr +i "$protected" 2>/dev/null || true
if writable; then
  echo "skipped: $protected cannot be made unwritable here (neither permission bits nor chattr)"
  exit 77
fi
# %LOCALAPPDATA% of the prefix's user (C:\users\<name>\AppData\Local).
local_app_data=$(find "$WINEPREFIX/drive_c/users" -mindepth 3 -maxdepth 3 -path '*/AppData/Local' ! -path '*/Public/*' | head -1)
[[ -n $local_app_data ]] || fail "the Wine prefix has no AppData\\Local folder"
own=$local_app_data/Vardel
check_own_files "$own"
folder='"[^"]*\\\\Vardel\\\\"'
has_line '"folders":\{"settings":'"$folder"',"log":'"$folder"',"besideProgram":false\}' "$vardel_log" 1 ||
  fail "the start line does not name the user's folder"
hand menu --title "$vardel_title" --path "Help/About Vardel" || fail "the About box could not be opened"
about=$(hand state --title "$about_title" --control 1064 | sed -n 2p)
[[ $about == *"program's folder takes no files"*Vardel* ]] || fail "the About box says: $about"
hand close --title "$about_title" || fail "the About box could not be closed"
close_vardel
[[ $(ls -A "$protected") == vardel.exe ]] || fail "files were made in the protected folder: $(ls -A "$protected")"
ok "from a folder it may not write: settings, log and diagnostics in %LOCALAPPDATA%\\Vardel, said in the log and the About box"
