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

# Waits about 10 seconds for FILE to hold exactly the bytes of the printf
# format EXPECTED, and fails otherwise.
wait_for_bytes() {
  local expected
  expected="$(printf '%b' "$2" | od -An -tx1)"
  for _ in $(seq 1 50); do
    [[ "$(od -An -tx1 "$1")" == "$expected" ]] && return 0
    sleep 0.2
  done
  fail "$1 holds $(od -An -tx1 "$1"), expected $expected"
}

# Answers the question box ("確認") of process PID with KEY as a person
# would, and waits for that box to go.
answer_question() {
  local pid="$1" key="$2" question
  question="$(wait_for_window '確認' "$pid")" || fail "no question from process $pid"
  xdotool windowfocus --sync "$question"
  sleep 0.3
  xdotool key --delay 50 "$key"
  for _ in $(seq 1 50); do
    xdotool search --onlyvisible --all --pid "$pid" --name '^確認$' 2>/dev/null | grep -qx "$question" ||
      return 0
    sleep 0.2
  done
  fail "the question of process $pid stayed after $key"
}

# True when process PID has ended within SECONDS (tenths allowed).
ends_within() {
  local pid="$1" tenths
  tenths="$(awk -v s="$2" 'BEGIN { printf "%d", s * 10 }')"
  for _ in $(seq 1 "$tenths"); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$pid" 2>/dev/null
}

# Waits about 5 seconds for a recovery copy in FOLDER that holds TEXT, and
# prints its path; fails (returns 1) when none comes.
copy_holding() {
  local folder="$1" text="$2" copy
  for _ in $(seq 1 25); do
    for copy in "$folder"/*.copy; do
      [[ -f "$copy" ]] && grep -q "$text" "$copy" 2>/dev/null && { echo "$copy"; return 0; }
    done
    sleep 0.2
  done
  return 1
}

# Gives window ID the keyboard and checks half a second later that it still
# has it, giving it again when another window took it meanwhile (a window
# takes the keyboard as it shows); fails after about 10 seconds.
keep_focus() {
  local window="$1"
  for _ in $(seq 1 20); do
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 0.5
    [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$window" ]] && return 0
  done
  return 1
}
