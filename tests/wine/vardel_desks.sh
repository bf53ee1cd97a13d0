#!/usr/bin/env bash
# End to end on the desks players have, each round one whole game up to "play again",
# with Vardel's window where the user put it, clear of the game:
# - the game's window maximised (its rectangle reaches past the screen's edges), Vardel
#   at the lower right over the empty part of the page, and for a while a small window
#   the game's window owns (as a browser's bubble) over the lawn: every press on it is
#   refused, none reaches it;
# - a browser (practice.exe --chromium copied as chrome.exe) on a display of 120 pixels an
#   inch (125 per cent), its window hanging off the screen's right edge: once the player
#   presses AutoPlay, Vardel sets the zoom to 80 per cent and plays;
# - the same browser at 144 pixels an inch (150 per cent) on the monitor left of the
#   primary one: Vardel sets it to 66 per cent.
# Beside each browser runs notes.exe, another copy in the browser's window class, in front
# for a while as Vardel searches: no key and no press ever reaches it, its window keeps its
# size; no key goes to the browser before AutoPlay is pressed.
# In every round Vardel neither moves nor collapses its window, never says the game is
# covered but by the popup whose presses it refused, and every press it made reached the
# game.
#   vardel_desks.sh VARDEL_EXE PRACTICE_EXE USER_HAND_EXE WORK_DIR DESK
# DESK names the round: maximised, 125 or 150 (one whole game each, about three minutes,
# so the three run as tests of their own, side by side).
# in the environment of with-wine-env.sh --two-monitors: a 1024 x 768 monitor left of a
# 1280 x 1024 primary one. Points are Wine's: the primary monitor starts at (0, 0).
set -euo pipefail
if (($# != 5)); then echo "vardel_desks.sh: give vardel.exe, practice.exe, user-hand.exe, a work folder and a desk" >&2; exit 2; fi
VARDEL_EXE=$1 PRACTICE_EXE=$2 HAND_EXE=$3 WORK=$4 DESK=$5
case $DESK in
  maximised | 125 | 150) ;;
  *) echo "vardel_desks.sh: unknown desk $DESK (maximised, 125 or 150)" >&2; exit 2 ;;
esac
source "$(dirname "$0")/vardel_e2e_lib.sh"

chromium_title="Lawn Warden - Chromium"
# The primary monitor's size, and whether a monitor lies left of it.
read -r screen_width screen_height < <(xrandr --listmonitors | awk '$2 ~ /\*/ {split($3, a, "[/x+]"); print a[1], a[3]}')
(($(xrandr --listmonitors | grep -c '^ [0-9]') == 2)) || fail "the desktop has not two monitors: $(xrandr --listmonitors | tr '\n' ' ')"

set_dpi() { wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1; }
trap 'set_dpi 96; stop_all' EXIT

# practice.exe (or the copy $game_exe) with the arguments given, logging into practice.log
# afresh.
game_exe=$PRACTICE_EXE
start_game() {
  local title=$1
  shift
  : >"$practice_log"
  wine "$game_exe" --seed 3 --log "$(winepath -w "$practice_log")" "$@" >/dev/null 2>&1 &
  game_pid=$!
  pids+=($game_pid)
  hand find --title "$title" >/dev/null || fail "practice.exe shows no window"
}

# Vardel's window to the screen point $1 $2, as the user drags it; the game must stay
# located (or be located) with it there.
place_vardel() {
  drag_window_to "$vardel_title" "$1" "$2" && poll 5 vardel_at "$1" "$2" ||
    drag_window_to "$vardel_title" "$1" "$2" && poll 5 vardel_at "$1" "$2" ||
    fail "vardel.exe's window is at $(vardel_place), not at $1 $2"
}

# Clicks AutoPlay until auto-play has started (a click finds no located game while the
# location is still searching its zones); no click once it is on.
start_autoplay() {
  local attempt
  [[ $(grep '"event":"autoPlay"' "$vardel_log" | tail -1) == *'"on":true'* ]] && return 0
  for ((attempt = 0; attempt < 10; attempt++)); do
    hand click --title "$vardel_title" --control 1003 || fail "the AutoPlay button could not be clicked"
    wait_for_line '"event":"autoPlay","on":true' 3 && return 0
  done
  fail "auto-play did not start after ten clicks on AutoPlay"
}

# One whole game, up to "play again" on its end panel, then the round's common checks.
play_whole_game() {
  local round=$1 outside pressed received covers
  start_autoplay
  played_again() {
    awk '/"panel","screen":"game-end"/ {n++} n == 1 && /"hit":"play-again"/ {found = 1} END {exit !found}' "$practice_log"
  }
  # About three minutes; eight leave room for a loaded machine.
  poll 480 played_again || fail "$round: no whole game with \"play again\" within eight minutes"
  hand click --title "$vardel_title" --control 1003 || fail "the STOP button could not be clicked"
  wait_for_line '"event":"autoPlay","on":false' 10 || fail "$round: auto-play did not stop"
  # A press made just before the stop reaches the game's log a moment later.
  same_counts() { (($(grep -c '"event":"click"' "$vardel_log") == $(grep -c '"event":"click"' "$practice_log"))); }
  poll 10 same_counts || true
  outside=$(grep '"event":"click"' "$vardel_log" | grep -c '"inGame":false' || true)
  pressed=$(grep -c '"event":"click"' "$vardel_log" || true)
  received=$(grep -c '"event":"click"' "$practice_log" || true)
  echo "   $round: Vardel pressed $pressed times, the game received $received clicks"
  ((outside == 0 && pressed == received)) ||
    fail "$round: $outside presses outside the game; $pressed presses against $received clicks received"
  ! grep -q '"event":"windowAside"' "$vardel_log" || fail "$round: Vardel moved its window: $(grep '"event":"windowAside"' "$vardel_log")"
  # Only the round's own popup, whose presses were refused, may be told as covering it.
  covers=$(grep -o '"text":"Game covered by[^"]*"' "$vardel_log" | grep -v "^\"text\":\"Game covered by ${2:-}\"\$" || true)
  [[ -z $covers ]] || fail "$round: Vardel said $(head -1 <<<"$covers")"
  ok "$round: a whole game played, every press reached the game, Vardel's window stayed where the user put it"
  hand shot --title "$vardel_title" --out "$(winepath -w "$WORK/vardel-$round.bmp")" >/dev/null || true
}

# Ends the round's programs.
end_round() {
  hand close --title "$vardel_title" >/dev/null || true
  ends_within "$vardel_pid" 10 || fail "vardel.exe did not end within 10 s of its window's close"
  hand close --title "$1" >/dev/null || true
  ends_within "$game_pid" 10 || fail "practice.exe did not end within 10 s of its window's close"
  mv "$vardel_log" "$WORK/Vardel-$2.log"
  cp "$practice_log" "$WORK/practice-$2.log"
}

write_settings "[SPEED]" "PlaySpeed:=1"

# The game maximised, with its own popup over the lawn for a while.
play_maximised() {
  start_game "$practice_title" --popup 25
  hand post --title "$practice_title" --message 0x0112 --wparam 0xF030 >/dev/null || fail "the game could not be maximised"
  maximised() { [[ $(hand state --title "$practice_title" | sed -n 1p) == *maximi* ]] || {
    read -r x y w h < <(hand find --title "$practice_title" | sed -n 1p)
    ((x <= 0 && y <= 0 && x + w >= screen_width && y + h >= screen_height)); }; }
  poll 10 maximised || fail "the game's window is at $(hand find --title "$practice_title" | sed -n 1p), not maximised"
  launch_vardel
  wait_for_line '"event":"status"' 15 || fail "vardel.exe wrote no status in 15 s"
  place_vardel $((screen_width - 300)) $((screen_height - 420))
  wait_for_line '"text":"Monitoring game\.\.\."' 30 || fail "maximised: the game was never located"
  ok "maximised: the game's window is $(hand find --title "$practice_title" | sed -n 1p); Vardel found the game"
  play_whole_game maximised "Lawn Warden bubble"
  grep -q '"event":"popup","shown":true' "$practice_log" || fail "the game's popup never showed"
  refused=$(grep '"event":"pressRefused"' "$vardel_log" | grep -c 'Lawn Warden bubble' || true)
  onPopup=$(grep -c '"event":"popupClick"' "$practice_log" || true)
  echo "   Vardel refused $refused presses over the popup; the popup was clicked $onPopup times"
  ((refused > 0 && onPopup == 0)) || fail "maximised: $refused presses refused over the popup, $onPopup clicks on it"
  grep -q '"text":"Game covered by Lawn Warden bubble"' "$vardel_log" || fail "maximised: the status never told the popup that refused the presses"
  ok "maximised: presses over the game's own popup were refused, none reached it, and the status told it"
  end_round "$practice_title" maximised
}

# The user clicks the window titled $1 at its client point ($2, $3) with the mouse, through
# the X server: the manager raises and focuses it. (user-hand's clicks reach Wine alone,
# and the manager keeps its focus where it was.)
click_forward() {
  local id x y
  id=$(xdotool search --onlyvisible --name "^$1\$" | head -1)
  [[ -n $id ]] || return 1
  read -r x y < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}')
  xdotool mousemove --sync $((x + $2)) $((y + $3)) click 1
}

# practice.exe under a name of its own, from a folder of its own: $WORK/$1/$1.
copy_game_as() {
  mkdir -p "$WORK/${1%.exe}"
  cp "$PRACTICE_EXE" "$WORK/${1%.exe}/$1"
  echo "$WORK/${1%.exe}/$1"
}

# A program of another name in the browser's window class (as an editor or a chat
# program built on Chromium's frame), with the page of its own log: notes.exe, a copy of
# practice.exe.
decoy_title="Notes - Chromium"
decoy_log=$WORK/notes.log
start_decoy() {
  wine "$(copy_game_as notes.exe)" --seed 3 --chromium --title "$decoy_title" --log "$(winepath -w "$decoy_log")" >/dev/null 2>&1 &
  decoy_pid=$!
  pids+=($decoy_pid)
  hand find --title "$decoy_title" >/dev/null || fail "notes.exe shows no window"
}
decoy_untouched() {
  ! grep -q '"event":"key"' "$decoy_log" || fail "$1: a key reached notes.exe: $(grep '"event":"key"' "$decoy_log" | head -1)"
  ! grep -q '"event":"click"' "$decoy_log" || fail "$1: a press reached notes.exe: $(grep '"event":"click"' "$decoy_log" | head -1)"
  [[ $(decoy_size) == "$decoy_sized" ]] || fail "$1: notes.exe's window and client area are $(decoy_size), not $decoy_sized"
}
# The outer rectangle's size and the client area's, "w h w h".
decoy_size() { hand find --title "$decoy_title" | awk 'NR == 1 {printf "%s %s ", $3, $4} NR == 2 {print $1, $2}'; }

# The keys the game received and Vardel.log's chords: one round, Ctrl+0 and $presses times
# Ctrl+minus, all to chrome.exe, the page at $zoom per cent.
keys_once() {
  local keys expected chords i
  keys=$(grep -o '"key":"[a-z+0-9]*","zoom":[0-9]*' "$practice_log" | tr '\n' ' ')
  expected='"key":"ctrl+0","zoom":100 '
  for ((i = presses; i > 0; i--)); do expected+="\"key\":\"ctrl+minus\",\"zoom\":@ "; done
  [[ $(sed 's/"zoom":[0-9]*/"zoom":@/g; s/^"key":"ctrl+0","zoom":@/"key":"ctrl+0","zoom":100/' <<<"$keys") == "$expected" &&
    $keys == *"\"zoom\":$zoom " ]] ||
    fail "$1: the game received $(wc -w <<<"$keys") keys, $(grep -o 'ctrl+0' <<<"$keys" | wc -l) of them Ctrl+0, not one Ctrl+0 and $presses Ctrl+minus: ${keys:0:300}"
  chords=$(grep '"event":"keys"' "$vardel_log" | grep -o '"keys":"[a-z+0-9-]*","sent":[a-z]*,"to":"[^"]*","program":"[^"]*"' | uniq -c | tr -s ' ' | tr '\n' ';')
  [[ $chords == " 1 \"keys\":\"ctrl+numpad0\",\"sent\":true,\"to\":\"$chromium_title\",\"program\":\"chrome.exe\"; $presses \"keys\":\"ctrl+numpad-\",\"sent\":true,\"to\":\"$chromium_title\",\"program\":\"chrome.exe\";" ]] ||
    fail "$1: Vardel.log's keys were: $chords"
}

# A browser at 125 and 150 per cent: Vardel zooms the page out until one page pixel is one
# screen pixel again, once the player asked for play in it.
play_scaled() {
  local dpi zoom presses place shown
  read -r dpi zoom presses place shown <<<"$1"
  set_dpi "$dpi"
  game_exe=$(copy_game_as chrome.exe)
  start_game "$chromium_title" --chromium
  # The user sizes the browser so that its page area is the game's 848 x 600 (its client
  # area that and the toolbar and the side strip), through the window manager. (Vardel's
  # own fit of the page area goes through SetWindowPos, which Wine, from one program to
  # another's window, scales by the screen's DPI; real Windows does not.)
  id=$(xdotool search --onlyvisible --name "^$chromium_title\$" | head -1)
  xdotool windowsize --sync "$id" $((848 + 56)) $((600 + 40)) || fail "the browser's window could not be sized"
  page_sized() { [[ $(hand find --title "$chromium_title" | sed -n 2p) == "$((848 + 56)) $((600 + 40))" ]]; }
  poll 5 page_sized || fail "the browser's client area is $(hand find --title "$chromium_title" | sed -n 2p), not 904 x 640"
  # The user puts the browser on the monitor left of the primary one.
  if [[ $place == left-monitor ]]; then
    drag_window_to "$chromium_title" -1000 20 || fail "the browser's window could not be moved to the left monitor"
    on_left() { read -r x _ _ _ < <(hand find --title "$chromium_title" | sed -n 1p); ((x < 0)); }
    poll 5 on_left || fail "the browser's window is at $(hand find --title "$chromium_title" | sed -n 1p), not on the left monitor"
  fi
  if [[ $place == off-the-edge ]]; then
    # The window goes 12 pixels past the screen's right edge: only the strip right of the
    # page hangs off. It is moved through the X server, as the manager moves a window, so
    # that the manager's edge resistance does not hold it at the edge.
    read -r x y w h < <(hand find --title "$chromium_title" | sed -n 1p)
    xdotool windowmove --relative "$id" $((screen_width + 12 - (x + w))) 0 || fail "the browser's window could not be moved"
    hangs_off() { read -r x _ w _ < <(hand find --title "$chromium_title" | sed -n 1p); ((x + w > screen_width)); }
    poll 5 hangs_off || fail "the browser's window ends at $((x + w)), on the screen"
    ok "the browser's window hangs $((x + w - screen_width)) pixels off the screen's right edge"
  fi
  start_decoy
  # The user has notes.exe over the browser, 100 pixels right of and below its corner
  # (moved through the X server, past the screen's edge where it reaches it).
  read -r x y _ _ < <(hand find --title "$chromium_title" | sed -n 1p)
  read -r dx dy _ _ < <(hand find --title "$decoy_title" | sed -n 1p)
  decoy_id=$(xdotool search --onlyvisible --name "^$decoy_title\$" | head -1)
  xdotool windowmove --relative "$decoy_id" $((x + 100 - dx)) $((y + 100 - dy)) || fail "notes.exe's window could not be moved"
  decoy_over() { read -r dx _ _ _ < <(hand find --title "$decoy_title" | sed -n 1p); ((dx > x)); }
  poll 5 decoy_over || fail "notes.exe's window is at $(hand find --title "$decoy_title" | sed -n 1p), not over the browser"
  decoy_sized=$(decoy_size)
  launch_vardel
  wait_for_line '"event":"status"' 15 || fail "vardel.exe wrote no status in 15 s"
  place_vardel 20 $((screen_height - 420))
  # The user works in notes.exe for a while as Vardel searches: no key goes to it, and its
  # window keeps its size.
  click_forward "$decoy_title" 400 20 || fail "notes.exe could not be brought forward"
  decoy_key() { grep -q '"event":"key"' "$decoy_log"; }
  ! poll 5 decoy_key || fail "a key reached notes.exe in front: $(grep '"event":"key"' "$decoy_log" | head -1)"
  decoy_untouched "notes.exe in front"
  ok "notes.exe, in the browser's window class, was 5 s in front: no key reached it, its window kept its size"
  # The user brings the browser forward, clicking the right end of its toolbar (clear of
  # notes.exe): Vardel offers to set the zoom, and sends nothing before the player asks
  # for play.
  click_forward "$chromium_title" 800 20 || fail "the browser could not be brought forward"
  offer="Display scale $((dpi * 100 / 96)) %: press AutoPlay to set the page zoom to $shown %"
  wait_for_line "\"text\":\"$offer\"" 20 || fail "at $dpi pixels an inch Vardel never said \"$offer\""
  ! grep -q '"event":"key"' "$practice_log" || fail "a key reached the browser before AutoPlay: $(grep '"event":"key"' "$practice_log" | head -1)"
  ! grep -q '"event":"keys"' "$vardel_log" || fail "Vardel sent keys before AutoPlay: $(grep '"event":"keys"' "$vardel_log" | head -1)"
  ok "the browser in front: Vardel said \"$offer\" and sent no key"
  # One press of AutoPlay sets the zoom and starts auto-play as soon as the game is seen.
  hand click --title "$vardel_title" --control 1003 || fail "the AutoPlay button could not be clicked"
  answered() { has_line '"event":"(autoPlay|noGame)"' "$vardel_log" 1; }
  poll 20 answered || fail "at $dpi pixels an inch the press of AutoPlay got no answer in 20 s"
  has_line '"event":"autoPlay","on":true' "$vardel_log" 1 || fail "at $dpi pixels an inch the press of AutoPlay found no game"
  keys_once "at $dpi pixels an inch"
  ok "at $dpi pixels an inch one press of AutoPlay: Ctrl+0 and $presses times Ctrl+minus to chrome.exe, the page at $zoom per cent, auto-play on"
  page_sized || fail "the browser's client area is $(hand find --title "$chromium_title" | sed -n 2p), not 904 x 640"
  play_whole_game "$dpi-ppi"
  decoy_untouched "$dpi-ppi"
  ok "$dpi-ppi: notes.exe got no key and no press through the game, and kept its size"
  # The zoom, once right, is left alone through the game.
  keys_once "$dpi-ppi, after the game"
  ok "$dpi-ppi: no more keys through the game"
  hand close --title "$decoy_title" >/dev/null || true
  ends_within "$decoy_pid" 10 || fail "notes.exe did not end within 10 s of its window's close"
  end_round "$chromium_title" "$dpi-ppi"
}

case $DESK in
  maximised)
    play_maximised
    echo "PASS: a whole game on a maximised window with a popup of its own" ;;
  125)
    play_scaled "120 80 2 off-the-edge 80"
    echo "PASS: a whole game at 125 per cent, the browser off the screen's edge" ;;
  150)
    play_scaled "144 66 4 left-monitor 67"
    echo "PASS: a whole game at 150 per cent on the monitor left of the primary one" ;;
esac
