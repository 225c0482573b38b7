#!/usr/bin/env bash
# Argument 1 is the file to open whatever it looks like: a file named like one
# of Qt's own options ("-reverse") opens instead of changing the window, and
# Qt's options still come from the environment.
# Usage (under xvfb-run): command_line.sh PATH_TO_QUILLMERE
set -euo pipefail

program="$1"
work="$(mktemp -d)"
trap 'kill ${pid:+"$pid"} 2>/dev/null || true; rm -rf "$work"' EXIT

cp "$program" "$work/quillmere"
printf 'mirrored?\n' >"$work/-reverse"

source "$(dirname "$0")/lib/x11.sh"

# Started in the file's folder with the bare name, as a shell user would.
(cd "$work" && exec ./quillmere -reverse) &
pid=$!
wait_for_window 'Quillmere - [-reverse]' >/dev/null ||
  fail "the file '-reverse' was not opened: $(xdotool search --name Quillmere getwindowname %@ 2>&1)"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=

# Qt's options from the environment: under the offscreen platform no window
# reaches the X server, yet the program runs.
(cd "$work" && QT_QPA_PLATFORM=offscreen exec ./quillmere -reverse) &
pid=$!
sleep 3
kill -0 "$pid" 2>/dev/null || fail "the program did not run under QT_QPA_PLATFORM=offscreen"
if xdotool search --name '^Quillmere' >/dev/null 2>&1; then
  fail "QT_QPA_PLATFORM=offscreen was not taken from the environment"
fi
echo "PASS"
