# Shared by the end-to-end scripts: sourced, not run.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Prints the id of the window titled exactly TITLE once it is mapped (so it
# can take the focus), of process PID only when one is given; fails after
# about 30 seconds.
wait_for_window() {
  local title="$1" pid="${2:-}" id
  local -a owner=()
  [[ -n "$pid" ]] && owner=(--all --pid "$pid")
  for _ in $(seq 1 150); do
    if id="$(xdotool search --onlyvisible "${owner[@]}" --name "^${title//[/\\[}\$" 2>/dev/null | head -1)" &&
      [[ -n "$id" ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# Runs Exit as a person would: Alt+F opens the File menu, X chooses Exit.
choose_exit() {
  xdotool key --delay 100 alt+f
  sleep 0.3
  xdotool key --delay 100 x
}

# Waits about 20 seconds for process PID to end, as it does after Exit, and
# fails if it did not or if it exited with an error. With --not-a-child the
# process was started for this script (by a launcher), so only its end can
# be seen: its exit status is its parent's to read.
wait_for_exit() {
  local pid="$1" child=1
  [[ "${2:-}" == --not-a-child ]] && child=0
  [[ -n "$pid" ]] || fail "no process to wait for"
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -0 "$pid" 2>/dev/null && fail "process $pid did not end after Exit"
  if ((child)); then
    wait "$pid" || fail "process $pid exited with an error"
  fi
}
