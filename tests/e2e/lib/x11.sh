# Shared by the end-to-end scripts: sourced, not run.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Prints the id of the window titled exactly TITLE once it shows; fails after
# about 30 seconds.
wait_for_window() {
  local title="$1"
  for _ in $(seq 1 150); do
    if id="$(xdotool search --name "^${title//[/\\[}\$" 2>/dev/null | head -1)" && [[ -n "$id" ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  return 1
}
