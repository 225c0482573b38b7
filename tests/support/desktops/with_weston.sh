#!/usr/bin/env bash
# Runs a command as a client of a Wayland desktop of its own: a headless
# weston (its desktop shell, drawn by pixman, a 1280 x 1024 output) started
# for it in a private runtime folder and ended after it.
#   bash with_weston.sh COMMAND [ARGUMENT...]
# The command sees WAYLAND_DISPLAY and QT_QPA_PLATFORM=wayland; its exit
# status is this script's. A headless weston has no seat (no keyboard), and
# Qt's Wayland input method then fails on the first key a test sends: Qt
# takes the ibus input method instead, idle without its daemon.
set -euo pipefail

runtime="$(mktemp -d)"
chmod 700 "$runtime"
socket="wayland-quillmere"
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --use-pixman \
  --width=1280 --height=1024 --idle-time=0 --socket="$socket" \
  --log="$runtime/weston.log" &
weston_pid=$!
cleanup() {
  kill "$weston_pid" 2>/dev/null || true
  wait "$weston_pid" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

for _ in $(seq 1 150); do
  [[ -S "$runtime/$socket" ]] && break
  kill -0 "$weston_pid" 2>/dev/null || { cat "$runtime/weston.log" >&2; exit 1; }
  sleep 0.1
done
[[ -S "$runtime/$socket" ]] || { echo "weston did not start" >&2; exit 1; }

status=0
XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  QT_IM_MODULE=ibus "$@" || status=$?
exit "$status"
