#!/usr/bin/env bash
# End to end under load: while vardel.exe auto-plays practice.exe, a user's hand goes
# through ROUNDS rounds of Collapse, Show Hint while collapsed (which does nothing), Expand,
# Show Hint, the Help menu's About box opened and closed, the options dialog opened and
# cancelled, and the window hidden to the tray and restored. A watchdog fails the test with Vardel's last log lines as soon
# as Vardel writes nothing to its log for 20 s (a hang); at the end auto-play must still
# run.
#   vardel_stress.sh VARDEL_EXE PRACTICE_EXE USER_HAND_EXE WORK_DIR ROUNDS
#   (in the environment of with-wine-env.sh)
set -euo pipefail
VARDEL_EXE=$1 PRACTICE_EXE=$2 HAND_EXE=$3 WORK=$4 rounds=$5
source "$(dirname "$0")/vardel_e2e_lib.sh"
options_title="Program options"
about_title="About Vardel"
silence_limit=20
hang_report=$WORK/hang.txt

# Counts of a log line, so that each round waits for its own.
count() { grep -c -- "$1" "$vardel_log" || true; }
wait_for_count() {
  local pattern=$1 wanted=$2 i
  for ((i = 0; i < 40; i++)); do
    (($(count "$pattern") >= wanted)) && return 0
    sleep 0.25
  done
  return 1
}
# Auto-play moves the cursor too, so a hand's move can miss: an action is tried up to
# three times until its effect shows, as a user tries again.
#   act_until CHECK [ARGS...] -- HAND_ARGS...
act_until() {
  local check=() try
  while [[ $1 != -- ]]; do check+=("$1"); shift; done
  shift
  for ((try = 0; try < 3; try++)); do
    hand "$@" >/dev/null || true
    "${check[@]}" && return 0
  done
  return 1
}
shows() { hand find --title "$1" --timeout 2 >/dev/null; }
gone() {
  local i
  for ((i = 0; i < 20; i++)); do
    hand find --title "$1" --timeout 0 >/dev/null || return 0
    sleep 0.25
  done
  return 1
}

# The watchdog: the log's size must change at least every $silence_limit seconds while
# auto-play runs; otherwise it writes the report and stops this script.
watch_log() {
  local size last_size=-1 last_change=$SECONDS
  while sleep 1; do
    size=$(stat -c %s "$vardel_log" 2>/dev/null || echo 0)
    if [[ $size != "$last_size" ]]; then
      last_size=$size
      last_change=$SECONDS
    elif ((SECONDS - last_change >= silence_limit)); then
      { echo "Vardel wrote nothing to its log for $silence_limit s; its last lines:"; tail -n 15 "$vardel_log"; } >"$hang_report"
      kill -TERM "$script_pid"
      return
    fi
  done
}
on_hang() {
  echo "FAIL: $(cat "$hang_report")" >&2
  stop_all
  exit 1
}

write_settings "[SPEED]" "PlaySpeed:=1" "[GENERAL]" "MinimizeToTray:=1"
start_practice 7
start_vardel
wait_for_line '"text":"Monitoring game\.\.\."' 30 || fail "the status never reached \"Monitoring game...\""
hand click --title "$vardel_title" --control 1003 || fail "the AutoPlay button could not be clicked"
wait_for_line '"event":"autoPlay","on":true' 10 || fail "auto-play did not start"
ok "auto-play runs"

script_pid=$$
trap on_hang TERM
watch_log &
pids+=($!)

for ((round = 1; round <= rounds; round++)); do
  collapsed=$(count '"state":"collapsed"')
  act_until wait_for_count '"state":"collapsed"' $((collapsed + 1)) -- click --title "$vardel_title" --control 1006 ||
    fail "round $round: Collapse did nothing"
  # Show Hint does nothing while collapsed: it is disabled, and a click on it (a miss is no
  # fault) leaves the window collapsed and auto-play running.
  [[ $(control_state 1004) == *" disabled "* ]] || fail "round $round: Show Hint is enabled while collapsed"
  before_hint=$(line_count)
  hand click --title "$vardel_title" --control 1004 >/dev/null || true
  sleep 0.5
  [[ $(control_state 1004) == *" disabled "* ]] || fail "round $round: Show Hint is enabled after a click on it while collapsed"
  ! has_line '"event":"(window|autoPlay)"' "$vardel_log" $((before_hint + 1)) ||
    fail "round $round: a click on Show Hint while collapsed did something: $(tail -n +$((before_hint + 1)) "$vardel_log" |
      grep -E '"event":"(window|autoPlay)"' | head -1)"
  act_until wait_for_count '"state":"expanded"' $((collapsed + 1)) -- click --title "$vardel_title" --control 1006 ||
    fail "round $round: Expand did nothing"

  # Disabled while auto-play runs, expanded too: the click must simply do nothing.
  hand click --title "$vardel_title" --control 1004 >/dev/null || true

  act_until shows "$about_title" -- menu --title "$vardel_title" --path "Help/About Vardel" ||
    fail "round $round: the Help menu did not open the About box"
  hand close --title "$about_title" || fail "round $round: no About box to close"
  gone "$about_title" || fail "round $round: the About box did not close"

  act_until shows "$options_title" -- menu --title "$vardel_title" --path "Options/Program options" ||
    fail "round $round: the menu did not open the options"
  act_until gone "$options_title" -- click --title "$options_title" --control 2 ||
    fail "round $round: Cancel did not close the options dialog"

  hidden=$(count '"state":"tray"')
  hand post --title "$vardel_title" --message 0x112 --wparam 0xF020 || fail "round $round: the minimise command was not sent"
  wait_for_count '"state":"tray"' $((hidden + 1)) || fail "round $round: minimising did not hide the window to the tray"
  hand post --title "$vardel_title" --message 0x419 --wparam 1 --lparam 0x203 || fail "round $round: the tray message was not sent"
  wait_for_count '"state":"restored"' $((hidden + 1)) || fail "round $round: the tray icon did not restore the window"

  kill -0 "$vardel_pid" 2>/dev/null || fail "round $round: vardel.exe ended"
  ((round % 25 == 0 || round == rounds)) && echo "   round $round of $rounds: $(wc -l <"$vardel_log") log lines"
done
ok "$rounds rounds of Collapse/Expand, Show Hint, About, options and tray, with no 20 s silence in Vardel's log"

(($(count '"event":"autoPlay","on":false') == 0)) || fail "auto-play stopped: $(grep '"event":"autoPlay","on":false' "$vardel_log" | head -1)"
ok "auto-play still runs after the rounds"
