# Bounded waits for the Wine tests' scripts; source it.

# Polls until process $1 (a child of this shell) has ended, for at most $2 seconds; false
# when it still runs. `wait` then gives its exit status at once.
ends_within() {
  local pid=$1 seconds=$2 i
  for ((i = 0; i < seconds * 10; i++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$pid" 2>/dev/null
}
