# The end-to-end tests' common part: real vardel.exe and practice.exe processes under
# Wine (in the environment of with-wine-env.sh), driven by user-hand.exe as a user's
# hand, read through their logs. Source it after setting VARDEL_EXE (or VARDEL_ZIP, the
# Windows package, which is then unpacked as the program's folder), PRACTICE_EXE,
# HAND_EXE and WORK (a folder of the test's own, made afresh here). VARDEL_VERSION, the
# version in the window's title, is the program's version resource's unless set.
source "$(dirname "${BASH_SOURCE[0]}")/waits_lib.sh"

options_title="Program options"
practice_title="Lawn Warden - Vardel practice"
program_dir=$WORK/program
vardel_log=$program_dir/Vardel.log
practice_log=$WORK/practice.log
pids=()

rm -rf "$WORK"
mkdir -p "$program_dir"
if [[ -n ${VARDEL_ZIP:-} ]]; then
  unzip -q "$VARDEL_ZIP" -d "$program_dir"
else
  cp "$VARDEL_EXE" "$program_dir/vardel.exe"
fi
: "${VARDEL_VERSION:=$(python3 "$(dirname "${BASH_SOURCE[0]}")/../support/pe_version.py" "$program_dir/vardel.exe" | cut -d' ' -f1)}"
vardel_title="Vardel $VARDEL_VERSION - Pogo version"

stop_all() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap stop_all EXIT

# A failed check ends the test, with the ends of both programs' logs to tell why.
fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$vardel_log" "$practice_log"; do
    [[ -s $log ]] || continue
    echo "--- the last 40 lines of $log" >&2
    tail -n 40 "$log" >&2
  done
  if grep -q '^user-hand:' "$WORK/hand-stderr.txt" 2>/dev/null; then
    echo "--- what user-hand said last" >&2
    tr -d '\r' <"$WORK/hand-stderr.txt" | grep '^user-hand:' >&2
  fi
  exit 1
}
ok() { echo "ok $*"; }

# user-hand.exe with its answer on standard output; its standard error (with Wine's own
# chatter) is kept in hand-stderr.txt for a failure's report. A window that stops
# answering fails the step within a minute instead of stalling the test.
hand() {
  local status=0
  timeout 60 wine "$HAND_EXE" "$@" 2>"$WORK/hand-stderr.txt" | tr -d '\r' || status=$?
  ((status != 124)) || fail "user-hand $1 got no answer in 60 s (a window stopped answering)"
  return "$status"
}

# Quorin.ini beside the program, from "[SECTION]" and "Key:=value" lines (CRLF, as the
# platform writes it).
write_settings() { printf '%s\r\n' "$@" >"$program_dir/Quorin.ini"; }

start_practice() {
  wine "$PRACTICE_EXE" --seed "$1" --log "$(winepath -w "$practice_log")" >/dev/null 2>&1 &
  pids+=($!)
  hand find --title "$practice_title" >/dev/null || fail "practice.exe shows no window"
}

# Drags the window titled $1 by its title bar until its outer top-left corner is at the
# screen point ($2, $3), as a user's hand moves a window. Under a window manager the bar
# is the manager's frame, so the drag goes through the X server, which the manager
# listens to (Wine's SendInput reaches only Wine's own windows); without one (a watched
# display may have none) Wine draws the caption itself and user-hand drags it.
drag_window_to() {
  local id="" x y top="" left outer_top gx gy tx ty step
  # Wine maps the X window, and the manager frames it, a moment after the window exists.
  for ((step = 0; step < 40; step++)); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [[ -n $id ]] && top=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | awk -F'[=,]' 'NF >= 4 {print $4 + 0}')
    ((${top:-0} > 0)) && break
    sleep 0.25
  done
  [[ -n $id ]] || { echo "no visible X window titled \"$1\"" >&2; return 1; }
  if ((${top:-0} == 0)); then
    hand drag --title "$1" --from 60 8 --to $(($2 + 60)) $(($3 + 8))
    return
  fi
  read -r x y < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}')
  read -r left outer_top _ < <(hand find --title "$1" | sed -n 1p)
  # The grip, in the middle of the bar; the window moves with it by the same distance.
  gx=$((x + 60)) gy=$((y - top / 2))
  tx=$(($2 + gx - left)) ty=$(($3 + gy - outer_top))
  xdotool mousemove --sync "$gx" "$gy" mousedown 1 || return 1
  for ((step = 1; step <= 12; step++)); do
    xdotool mousemove $((gx + (tx - gx) * step / 12)) $((gy + (ty - gy) * step / 12))
    sleep 0.02
  done
  xdotool mouseup 1
}

# Runs the command $2... every quarter second until it succeeds, for at most $1 seconds.
poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.25
  done
}

vardel_visible() { [[ $(hand state --title "$vardel_title" --timeout 0 | sed -n 1p) == visible* ]]; }
# The outer rectangle's top-left corner, "x y".
vardel_place() { hand find --title "$vardel_title" --timeout 0 | sed -n 1p | cut -d' ' -f1-2; }
vardel_at() { [[ $(vardel_place) == "$1 $2" ]]; }

# Starts vardel.exe and waits until its window shows, wherever the window manager put it.
launch_vardel() {
  wine "$program_dir/vardel.exe" >/dev/null 2>&1 &
  vardel_pid=$!
  pids+=($vardel_pid)
  hand find --title "$vardel_title" >/dev/null || fail "vardel.exe shows no window"
  poll 10 vardel_visible || fail "vardel.exe's window did not become visible within 10 s"
}

# Starts vardel.exe and, once its window shows, moves it beside the game (its top-left
# corner to 940, 30) by dragging its title bar, as a user would, so that it covers none of
# the game's page.
vardel_left=940 vardel_top=30
start_vardel() {
  launch_vardel
  # Vardel puts its window beside a game it finds covered at its first tick; the drag
  # comes after, so the two never move the window at once.
  wait_for_line '"event":"status"' 15 || fail "vardel.exe wrote no status in 15 s"
  move_vardel_to "$vardel_left" "$vardel_top"
}
# Drags Vardel's window until its top-left corner is at $1 $2. A drag that went astray (a
# loaded machine) is tried once more, from where the window is then.
move_vardel_to() {
  drag_vardel_to "$1" "$2" || drag_vardel_to "$1" "$2" ||
    fail "vardel.exe's window is at $(vardel_place) after two drags, not at $1 $2"
}
drag_vardel_to() { drag_window_to "$vardel_title" "$1" "$2" && poll 5 vardel_at "$1" "$2"; }

# Vardel's statistics once it counted the game's game $1, against the game's own log: the
# best score and the tokens of every end panel up to that game's.
check_statistics_against_log() {
  local games=$1 truth_games truth_best truth_tokens counted
  read -r truth_games truth_best truth_tokens < <(awk -v games="$games" -F'[:,}]' '
    /"event":"panel"/ && n < games {
      for (i = 1; i <= NF; i++) { if ($i == "\"score\"") s = $(i + 1); if ($i == "\"tokens\"") t = $(i + 1) }
      if (s > best) best = s; tokens += t
      if ($0 ~ /"screen":"game-end"/) n++
    }
    END {print n, best + 0, tokens + 0}' "$practice_log")
  wait_for_line "\"finishedGame\":true,.*\"games\":$games," 20 || fail "Vardel's log never counted game $games"
  counted=$(grep '"finishedGame":true' "$vardel_log" | sed -n "${games}p")
  echo "   game's log: games $truth_games, best score $truth_best, tokens $truth_tokens"
  echo "   Vardel.log: $counted"
  [[ $counted == *"\"games\":$games,\"hiScore\":$truth_best,\"tokensTotal\":$truth_tokens}"* ]] ||
    fail "Vardel's statistics differ from the game's log"
}

# Waits up to $2 seconds for a line of FILE ($3, Vardel.log by default), from its line $4
# on (the first by default), matching the extended regular expression $1.
wait_for_line() { poll "$2" has_line "$1" "${3:-$vardel_log}" "${4:-1}"; }
# grep reads to the end (-c, not -q): a grep that quit early would end tail by SIGPIPE, and
# under pipefail the found line would count as not found.
has_line() { tail -n +"$3" "$2" 2>/dev/null | grep -Ec -- "$1" >/dev/null; }

# The number of lines of FILE ($1, Vardel.log by default) so far.
line_count() { grep -c '' "${1:-$vardel_log}" 2>/dev/null || true; }

# The line of `user-hand state --control ID`: "x y w h enabled|disabled visible|hidden TEXT".
control_state() { hand state --title "$vardel_title" --control "$1" | sed -n 2p; }

# The options dialog, opened from the main window's menu as a user does; the line of
# `user-hand state` for one of its controls; whether it closed within 5 s.
open_options() {
  hand menu --title "$vardel_title" --path "Options/Program options" || fail "the menu did not open the options"
  hand find --title "$options_title" >/dev/null || fail "no options dialog"
}
options_state() { hand state --title "$options_title" --control "$1" | sed -n 2p; }
options_gone() { ! hand find --title "$options_title" --timeout 0 >/dev/null; }
closed() { poll 5 options_gone; }
