# A private X desktop for the tests and the demos, sourced by their scripts: an Xvfb
# display of 1280 x 1024 that picks a free number itself, managed by openbox with its
# packaged configuration, as a user's desktop is (it places, stacks and decorates the
# windows), and on request a notification area at the bottom, as a user's taskbar is (it
# reserves its strip of the screen).
#   start_private_desktop WORK_DIR [--tray]   exports DISPLAY; the programs' output goes
#                                             to WORK_DIR/<program>.log; a program that
#                                             does not start or get ready within 10 s
#                                             ends the calling script (exit 1) with its
#                                             output
#   stop_private_desktop                      ends what start_private_desktop started
# The caller calls stop_private_desktop from its EXIT trap.

private_desktop_xvfb_pid=""
private_desktop_helper_pids=()  # the window manager and the notification area, last started first
private_desktop_work=""
private_desktop_names_taken=false  # by manager_ready, once openbox had set them

# Starts a program of the desktop in the background (name $1, its readiness test $2, its
# command line the rest) and waits up to 10 s until it is ready.
start_display_helper() {
  local name=$1 ready=$2 pid
  shift 2
  "$@" >"$private_desktop_work/$name.log" 2>&1 &
  pid=$!
  private_desktop_helper_pids=("$pid" "${private_desktop_helper_pids[@]}")
  for _ in $(seq 1 100); do
    "$ready" && return 0
    if ! kill -0 "$pid" 2>/dev/null; then
      cat "$private_desktop_work/$name.log" >&2
      echo "$name did not start" >&2
      exit 1
    fi
    sleep 0.1
  done
  cat "$private_desktop_work/$name.log" >&2
  echo "$name was not ready within 10 s" >&2
  exit 1
}

# Openbox claims the screen (the EWMH check window on the root) before it starts its event
# loop, and events that reach it in between can stay queued until the next one arrives: a
# window mapped then stays unmapped on an otherwise quiet desktop. So openbox is ready
# after a round trip through its loop: it puts back the desktop names taken from the root
# window. A property of our own is touched meanwhile, to wake it should the removal have
# come in before its loop.
manager_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -c 'window id' >/dev/null || return 1
  if xprop -root _NET_DESKTOP_NAMES 2>/dev/null | grep -c '=' >/dev/null; then
    $private_desktop_names_taken && return 0
    xprop -root -remove _NET_DESKTOP_NAMES 2>/dev/null || return 1
    private_desktop_names_taken=true
  fi
  xprop -root -f _VARDEL_TEST_WAKE 32c -set _VARDEL_TEST_WAKE "$RANDOM" 2>/dev/null || true
  return 1
}
tray_ready() { xdotool search --class trayer >/dev/null 2>&1; }

start_private_desktop() {
  private_desktop_work=$1
  private_desktop_names_taken=false
  local tray=false
  [[ ${2:-} == --tray ]] && tray=true
  # Xvfb writes the number of the free display it picked to fd 3.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$private_desktop_work/display" \
    >"$private_desktop_work/xvfb.log" 2>&1 &
  private_desktop_xvfb_pid=$!
  for _ in $(seq 1 100); do
    [[ -s "$private_desktop_work/display" ]] && break
    if ! kill -0 "$private_desktop_xvfb_pid" 2>/dev/null; then
      cat "$private_desktop_work/xvfb.log" >&2
      echo "Xvfb did not start" >&2
      exit 1
    fi
    sleep 0.1
  done
  [[ -s "$private_desktop_work/display" ]] || { echo "Xvfb picked no display" >&2; exit 1; }
  export DISPLAY=":$(tr -d '[:space:]' <"$private_desktop_work/display")"
  start_display_helper openbox manager_ready openbox --sm-disable
  if $tray; then
    start_display_helper trayer tray_ready trayer --edge bottom --align right --widthtype request --height 24 \
      --SetDockType true --SetPartialStrut true
  fi
}

# Ends $1, a process this shell started, and waits until it has gone (5 s at most, then it
# is killed): an X server still going away unlinks the socket of a new one that took its
# display number meanwhile, and the window manager is best gone before its display.
end_desktop_process() {
  local i
  kill "$1" 2>/dev/null || return 0
  for ((i = 0; i < 50; i++)); do
    # Gone, or a zombie until it is waited for.
    [[ $(cut -d ' ' -f 3 "/proc/$1/stat" 2>/dev/null) =~ ^Z?$ ]] && break
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null || true
  { wait "$1"; } 2>/dev/null || true
}

stop_private_desktop() {
  local pid
  for pid in "${private_desktop_helper_pids[@]}"; do end_desktop_process "$pid"; done
  if [[ -n "$private_desktop_xvfb_pid" ]]; then end_desktop_process "$private_desktop_xvfb_pid"; fi
  private_desktop_helper_pids=()
  private_desktop_xvfb_pid=""
}
