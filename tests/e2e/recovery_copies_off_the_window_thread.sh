#!/usr/bin/env bash
# Typing never waits for a recovery copy's disk: every copy written while
# the user types is flushed on a thread other than the window's (whose
# thread id is the process id), seen in a trace of the real program's
# flushes. The folder is flushed once, when the copy first appears in it,
# not at every write.
# Usage (under xvfb-run): recovery_copies_off_the_window_thread.sh PATH_TO_QUILLMERE
set -euo pipefail

program="$1"
work="$(mktemp -d)"
trap 'kill -9 ${pid:+"$pid"} 2>/dev/null || true; rm -rf "$work"' EXIT

# The program keeps its settings and recovery copies beside itself: run a
# copy inside the scratch folder.
cp "$program" "$work/quillmere"
copies="$work/quillmere.recovery"
trace="$work/flushes"

source "$(dirname "$0")/lib/x11.sh"

# Each line of the trace: the thread's id, then the call with the path of
# the file it flushed (-y). Only the flushes stop the program (--seccomp-bpf),
# which otherwise runs at its own pace.
strace -f --seccomp-bpf -qq -y -o "$trace" -e trace=fsync,fdatasync "$work/quillmere" &
tracer=$!
window="$(wait_for_window 'Quillmere - [新規ファイル]')" || fail "no window"
pid="$(xdotool getwindowpid "$window")"
xdotool windowfocus --sync "$window"
sleep 0.5
# Two copies: the first, then one written over it.
xdotool type --delay 30 'first '
copy_holding "$copies" 'first' >/dev/null || fail "no copy 5 seconds after typing"
xdotool type --delay 30 'second'
copy_holding "$copies" 'first second' >/dev/null || fail "no second copy 5 seconds after typing"
kill -9 "$pid"
wait "$tracer" 2>/dev/null || true

python3 - "$trace" "$pid" "$copies" <<'PYTHON'
import re
import sys

trace, pid, copies = sys.argv[1], sys.argv[2], sys.argv[3]
flushes = []  # (thread, path) of each flush in the recovery folder
for line in open(trace):
    found = re.match(r"(\d+) +f(?:data)?sync\(\d+<(.*)>\)", line)
    if found and (found[2] == copies or found[2].startswith(copies + "/")):
        flushes.append((found[1], found[2]))
broken = []
files = [f for f in flushes if f[1] != copies]
folder = [f for f in flushes if f[1] == copies]
if len(files) < 2:
    broken.append("%d flushes of copies traced, expected 2 or more" % len(files))
if len(folder) != 1:
    broken.append("the folder was flushed %d times, expected once" % len(folder))
on_window = [f for f in flushes if f[0] == pid]
if on_window:
    broken.append("flushed on the window's thread: %s" % on_window)
for b in broken:
    print("FAIL:", b, file=sys.stderr)
sys.exit(1 if broken else 0)
PYTHON
echo "PASS"
