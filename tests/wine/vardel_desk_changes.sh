#!/usr/bin/env bash
# End to end under the window manager: the desk changes while Vardel plays the practice
# game in its browser look (practice.exe --chromium copied as chrome.exe), the game held
# still (it moves only when clicked). One row at a time, the user:
#   resizes the browser's window during play;
#   puts an always-on-top window over the game, then closes it;
#   minimises the browser, then brings it back;
#   stops the game's process (it hangs), then lets it go on;
#   closes the game, opens it again and presses AutoPlay.
# In every row no press lands outside the game, Vardel's window keeps answering, and play
# goes on by itself within 30 s of the change's end (after the press, for a reopened
# game). While the game hangs its presses stop and the status says it does not answer.
# At the end every press Vardel made is in the
# game's own log, and every line of Vardel.log is whole.
#   vardel_desk_changes.sh VARDEL_EXE PRACTICE_EXE USER_HAND_EXE WORK_DIR   (in the environment of with-wine-env.sh)
set -euo pipefail
VARDEL_EXE=$1 PRACTICE_EXE=$2 HAND_EXE=$3 WORK=$4
source "$(dirname "$0")/vardel_e2e_lib.sh"

browser_title="Lawn Warden - Chromium"
mkdir -p "$WORK/chrome"
cp "$PRACTICE_EXE" "$WORK/chrome/chrome.exe"
# Each start of the game writes a log of its own (the game starts its log afresh).
game_logs=()
start_browser() {
  practice_log=$WORK/practice-$((${#game_logs[@]} + 1)).log
  game_logs+=("$practice_log")
  wine "$WORK/chrome/chrome.exe" --seed 3 --still --chromium --log "$(winepath -w "$practice_log")" >/dev/null 2>&1 &
  game_pid=$!
  pids+=($game_pid)
  hand find --title "$browser_title" >/dev/null || fail "chrome.exe shows no window"
}
x_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
pressed() { grep -c '"event":"click"' "$vardel_log" || true; }
received() { cat "${game_logs[@]}" 2>/dev/null | grep -c '"event":"click"' || true; }
played_since() { (($(pressed) >= $1 + $2)); }
vardel_answers() { hand state --title "$vardel_title" --timeout 5 >/dev/null; }
autoplay_on() { [[ $(grep '"event":"autoPlay"' "$vardel_log" | tail -1) == *'"on":true'* ]]; }
start_autoplay() {
  local attempt
  for ((attempt = 0; attempt < 10; attempt++)); do
    autoplay_on && return 0
    hand click --title "$vardel_title" --control 1003 || fail "the AutoPlay button could not be clicked"
    poll 3 autoplay_on && return 0
  done
  fail "auto-play did not start after ten clicks on AutoPlay"
}
# One row: CHANGE, SECONDS of it, END; then play must go on.
row() {
  local name=$1 change=$2 seconds=$3 end=$4 presses
  poll 30 played_since "$(pressed)" 2 || fail "$name: Vardel did not press before the change"
  eval "$change"
  sleep "$seconds"
  vardel_answers || fail "$name: Vardel's window did not answer"
  eval "$end"
  presses=$(pressed)
  poll 30 played_since "$presses" 3 || fail "$name: Vardel did not play on within 30 s of the change's end"
  ok "$name: play went on by itself ($(($(pressed) - presses)) presses since)"
}

write_settings "[SPEED]" "PlaySpeed:=1"
start_browser
start_vardel
start_autoplay
poll 30 played_since 0 3 || fail "Vardel did not play"
ok "Vardel plays the still page in chrome.exe"

browser_id=$(x_window "$browser_title")
read -r _ _ width height < <(hand find --title "$browser_title" | sed -n 1p)
row "the browser resized during play" "xdotool windowsize $browser_id $((width - 120)) $((height - 60))" 3 true

# Wine's own Notepad, made top-most by the window manager (as "always on top" does).
notes_title="Untitled - Notepad"
cover_row() {
  wine notepad >/dev/null 2>&1 &
  notes_pid=$!
  pids+=($notes_pid)
  hand find --title "$notes_title" >/dev/null || fail "Notepad shows no window"
  local id="" i
  for ((i = 0; i < 40 && ${#id} == 0; i++)); do
    id=$(x_window "$notes_title")
    sleep 0.25
  done
  read -r gx gy _ _ < <(hand find --title "$browser_title" | sed -n 1p)
  xdotool windowsize "$id" 500 400 && xdotool windowmove "$id" $((gx + 150)) $((gy + 250)) &&
    wmctrl -i -r "$id" -b add,above || fail "Notepad could not be put over the game and on top"
}
end_cover() {
  import -window root "$WORK/covered.png" 2>/dev/null || true
  hand close --title "$notes_title" >/dev/null || true
  ends_within "$notes_pid" 10 || fail "Notepad did not close"
}
row "an always-on-top window over the game" cover_row 5 end_cover

row "minimised and restored" "xdotool windowminimize $browser_id" 4 "xdotool windowactivate $browser_id"
wait_for_line '"text":"Auto-play waits for the game to show again"' 1 || fail "the status did not say auto-play waits"

# The game's process stops: its frame stays as it was under a few moves (and Windows calls
# the window hung after five seconds), and Vardel presses no more. The presses of those
# few moves wait in its queue, where they land when it goes on.
hang() {
  kill -STOP "$game_pid"
  hung_at=$(pressed)
}
unhang() {
  wait_for_line '"text":"The game does not answer: Vardel waits for it"' 1 || fail "the status did not say the game does not answer"
  queued=$(($(pressed) - hung_at))
  ((queued <= 20)) || fail "Vardel pressed $queued times into the hung game"
  kill -CONT "$game_pid"
  echo "   $queued presses went into the game's queue while it hung"
}
row "the game's process stopped" hang 12 unhang

closed_at=$(line_count)
hand close --title "$browser_title" >/dev/null || fail "chrome.exe could not be closed"
wait_for_line '"event":"autoPlay","on":false,"reason":"gameLost"' 15 "$vardel_log" "$closed_at" ||
  fail "auto-play did not stop when the game closed"
ends_within "$game_pid" 10 || fail "chrome.exe did not end"
start_browser
start_autoplay
poll 30 played_since "$(pressed)" 3 || fail "Vardel did not play the reopened game"
ok "the game closed: auto-play stopped; reopened, AutoPlay plays it again"

hand click --title "$vardel_title" --control 1003 || fail "the STOP button could not be clicked"
wait_for_line '"event":"autoPlay","on":false,"reason":"button"' 10 || fail "auto-play did not stop"
all_received() { (($(received) == $(pressed))); }
poll 15 all_received || fail "Vardel pressed $(pressed) times, the game received $(received) clicks"
outside=$(grep '"event":"click"' "$vardel_log" | grep -c '"inGame":false' || true)
((outside == 0)) || fail "$outside of Vardel's presses were not on the game"
python3 -c 'import json, sys; [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]' "$vardel_log" ||
  fail "a line of Vardel.log is not whole"
ok "every one of Vardel's $(pressed) presses reached the game, none outside it; every log line whole"
