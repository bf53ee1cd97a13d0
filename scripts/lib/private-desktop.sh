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
# Ready once openbox has claimed the screen (the EWMH check window on the root).
manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -c 'window id' >/dev/null; }
tray_ready() { xdotool search --class trayer >/dev/null 2>&1; }

start_private_desktop() {
  private_desktop_work=$1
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

stop_private_desktop() {
  local pid
  for pid in "${private_desktop_helper_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [[ -n "$private_desktop_xvfb_pid" ]]; then kill "$private_desktop_xvfb_pid" 2>/dev/null || true; fi
  private_desktop_helper_pids=()
  private_desktop_xvfb_pid=""
}
