#!/usr/bin/env bash
# Two windows of the program, installed in a folder named café, each on a
# file of its own, asked to close in the same instant, several rounds: the
# settings file beside the program keeps every file of every round in its
# history, and neither window reports an error at start or close.
# Usage (under xvfb-run): two_windows_closing_together.sh PATH_TO_QUILLMERE
set -euo pipefail

program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'kill ${first:+"$first"} ${second:+"$second"} ${holder:+"$holder"} 2>/dev/null || true; rm -rf "$work"' EXIT

# The program keeps its settings beside itself: run a copy inside café/.
folder="$work/café"
mkdir "$folder"
cp "$program" "$folder/quillmere"
ini="$folder/quillmere.INI"

source "$here/lib/x11.sh"

# The X server resets when its last client leaves, and refuses connections
# meanwhile: a client of the test's own stays connected between the rounds.
python3 -c '
import ctypes, ctypes.util, time
x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
assert x11.XOpenDisplay(None)
time.sleep(600)
' &
holder=$!

# Each path as the history stores it: escaped, as code page 932 holds
# neither 〜 nor é.
stored=()
for round in 1 2 3; do
  first_name="a$round 〜.txt"
  second_name="b$round café.txt"
  printf 'first\n' >"$work/$first_name"
  printf 'second\n' >"$work/$second_name"

  "$folder/quillmere" "$work/$first_name" &
  first=$!
  "$folder/quillmere" "$work/$second_name" &
  second=$!
  first_window="$(wait_for_window "Quillmere - [$first_name]" "$first")" ||
    fail "round $round: no window on $first_name"
  second_window="$(wait_for_window "Quillmere - [$second_name]" "$second")" ||
    fail "round $round: no window on $second_name"
  sleep 0.5
  if xdotool search --onlyvisible --name '^Quillmere$' >/dev/null 2>&1; then
    fail "round $round: an error box showed at start"
  fi

  python3 "$here/lib/close_windows.py" "$first_window" "$second_window"
  wait_for_exit "$first"
  wait_for_exit "$second"

  [[ -f "$ini" ]] || fail "round $round: no settings file beside the program in café/"
  stored+=("$work/a$round%20%E3%80%9C.txt" "$work/b$round%20caf%C3%A9.txt")
  for path in "${stored[@]}"; do
    grep -qF ":: $path :: " "$ini" ||
      fail "round $round: the history lost $path: $(cat -v "$ini")"
  done
done
echo "PASS"
