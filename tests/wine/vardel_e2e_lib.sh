# The end-to-end tests' common part: real vardel.exe and practice.exe processes under
# Wine (in the environment of with-wine-env.sh), driven by user-hand.exe as a user's
# hand, read through their logs. Source it after setting VARDEL_EXE, PRACTICE_EXE,
# HAND_EXE and WORK (a folder of the test's own, made afresh here).

vardel_title="Vardel 1.2 - Pogo version"
practice_title="Lawn Warden - Vardel practice"
program_dir=$WORK/program
vardel_log=$program_dir/Vardel.log
practice_log=$WORK/practice.log
pids=()

rm -rf "$WORK"
mkdir -p "$program_dir"
cp "$VARDEL_EXE" "$program_dir/vardel.exe"

stop_all() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap stop_all EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
ok() { echo "ok $*"; }

# user-hand.exe with its answer on standard output; Wine's own chatter is dropped. A
# window that stops answering fails the step within a minute instead of stalling the test.
hand() {
  local status=0
  timeout 60 wine "$HAND_EXE" "$@" 2>/dev/null | tr -d '\r' || status=$?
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

# Starts vardel.exe and waits for its window, where it opens.
launch_vardel() {
  wine "$program_dir/vardel.exe" >/dev/null 2>&1 &
  vardel_pid=$!
  pids+=($vardel_pid)
  hand find --title "$vardel_title" >/dev/null || fail "vardel.exe shows no window"
}

# Starts vardel.exe and moves its window beside the game (x 940), as a user would, so
# that it covers none of the game's page.
start_vardel() {
  launch_vardel
  hand drag --title "$vardel_title" --from 60 8 --to 1000 38 || fail "vardel.exe's window could not be moved"
}

# Waits up to $2 seconds for a line of FILE ($3, Vardel.log by default) matching the
# extended regular expression $1.
wait_for_line() {
  local pattern=$1 seconds=$2 file=${3:-$vardel_log} i
  for ((i = 0; i < seconds * 4; i++)); do
    grep -Eq -- "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.25
  done
  return 1
}

# The line of `user-hand state --control ID`: "x y w h enabled|disabled visible|hidden TEXT".
control_state() { hand state --title "$vardel_title" --control "$1" | sed -n 2p; }
