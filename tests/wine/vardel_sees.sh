#!/usr/bin/env bash
# End to end: what Vardel sees, and reference bitmaps a player replaces. With a bitmaps/
# folder beside the program, the log's start line lists the bitmap replaced and names
# the one of another size it refused. With no game, the first click on AutoPlay writes
# the diagnostics folder by itself (the whole screen, every window with its verdict),
# and a second click does not; with the practice game zoomed, "Help/Save what Vardel
# sees" writes one for the game's window whose near misses tell how far off each anchor
# family was.
#   vardel_sees.sh VARDEL_EXE PRACTICE_EXE USER_HAND_EXE BITMAPS_DIR WORK_DIR
#   (in the environment of with-wine-env.sh)
set -euo pipefail
VARDEL_EXE=$1 PRACTICE_EXE=$2 HAND_EXE=$3 BITMAPS=$4 WORK=$5
source "$(dirname "$0")/vardel_e2e_lib.sh"

# The same pixels as the built-in title bitmap (taken), and a 12 x 27 bitmap in the
# place of the 11 x 11 lawn anchor (refused).
mkdir -p "$program_dir/bitmaps"
cp "$BITMAPS/171.bmp" "$program_dir/bitmaps/171.bmp"
cp "$BITMAPS/173.bmp" "$program_dir/bitmaps/305.bmp"

start_vardel
wait_for_line '"event":"start"' 20 || fail "vardel.exe wrote no start line"
has_line '"event":"start".*"bitmapsReplaced":\[171\]' "$vardel_log" 1 || fail "the start line lists no bitmap 171 replaced"
has_line '"event":"bitmapRefused","file":"bitmaps/305.bmp","reason":"12 x 27 pixels, the built-in one is 11 x 11"' \
  "$vardel_log" 1 || fail "the wrong-size bitmap is not named as refused"
has_line '"event":"status","text":"Refused bitmaps/305.bmp"' "$vardel_log" 1 || fail "line 0 did not name the refused bitmap"
ok "bitmaps/171.bmp replaced, bitmaps/305.bmp refused for its size, both in the log"

folders() { find "$program_dir" -maxdepth 1 -type d -name 'Vardel-diagnostics-*' | sort; }
saved_count() { grep -c '"event":"diagnostics".*"ok":true' "$vardel_log" || true; }
saved_at_least() { (($(saved_count) >= $1)); }

# No game: the click on AutoPlay finds none and writes the folder by itself.
hand click --title "$vardel_title" --control 1003 || fail "the AutoPlay button could not be clicked"
poll 30 saved_at_least 1 || fail "a click on AutoPlay with no game wrote no diagnostics folder"
has_line '"event":"status","text":"Saved in Vardel-diagnostics-' "$vardel_log" 1 || fail "line 0 did not say where"
folder=$(folders | head -1)
[[ -n $folder ]] || fail "no Vardel-diagnostics-* folder beside the program"
for file in capture.png overlay.png windows.json seen.json system.json log.txt; do
  [[ -s $folder/$file ]] || fail "$file is missing or empty in $(basename "$folder")"
done
python3 "$(dirname "$0")/../support/no_game_folder.py" "$folder" "Vardel $VARDEL_VERSION" "$VARDEL_VERSION" ||
  fail "the folder written with no game does not hold what it should"

# A second press in the same start writes nothing by itself: once the log shows it
# handled, and a moment after, there is still one folder. The menu command always writes
# one: then there are exactly two.
hand click --title "$vardel_title" --control 1003 || fail "the AutoPlay button could not be clicked again"
presses_logged() { (($(grep -c '"event":"noGame"' "$vardel_log" || true) >= 2)); }
poll 30 presses_logged || fail "the second press on AutoPlay with no game was not logged"
sleep 1
(($(folders | wc -l) == 1 && $(saved_count) == 1)) ||
  fail "$(folders | wc -l) folders and $(saved_count) saves logged after a second press, not 1"
hand menu --title "$vardel_title" --path "Help/Save what Vardel sees" || fail "the Help menu's command could not be chosen"
poll 30 saved_at_least 2 || fail "the menu command wrote no diagnostics folder"
(($(folders | wc -l) == 2)) || fail "$(folders | wc -l) folders after a second press and the menu command, not 2"
ok "a second press wrote no folder; the menu command did"

# The practice game zoomed to 125 per cent: not found, and its near misses show why.
wine "$PRACTICE_EXE" --seed 3 --look zoomed >/dev/null 2>&1 &
pids+=($!)
hand find --title "$practice_title" >/dev/null || fail "practice.exe shows no window"
hand menu --title "$vardel_title" --path "Help/Save what Vardel sees" || fail "the Help menu's command could not be chosen"
poll 60 saved_at_least 3 || fail "the menu command wrote no folder with the game zoomed"
folder=$(folders | tail -1)
cp "$folder/overlay.png" "$WORK/overlay-zoomed.png"
python3 - "$folder" "$practice_title" <<'PY' || fail "the folder written with the game zoomed does not tell the near misses"
import json, sys
folder, title = sys.argv[1], sys.argv[2]
seen = json.load(open(f"{folder}/seen.json"))
windows = json.load(open(f"{folder}/windows.json"))
chosen = [w for w in windows if w["search"] == "chosen"]
assert len(chosen) == 1 and chosen[0]["title"] == title, chosen
assert seen["capture"] == "the chosen game window" and not seen["located"], seen
misses = seen["nearMisses"]
assert len(misses) == 9, misses
assert all(m["differing"] > 0 for m in misses), [m for m in misses if m["differing"] == 0]
best = min(misses, key=lambda m: m["differing"] / m["pixels"])
r = best["rect"]
print(f"ok zoomed game: closest family \"{best['family']}\" (template {best['template']}) at "
      f"({r['left']}, {r['top']}) with {best['differing']} of {best['pixels']} pixels differing")
PY
