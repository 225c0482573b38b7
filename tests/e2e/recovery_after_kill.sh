#!/usr/bin/env bash
# Unsaved typing outlives the program: killed with SIGKILL once its copy is
# written, about two seconds after the last key, or ended with SIGTERM at
# once, the next start asks about the recovery copy, and はい brings the text
# back; saving it writes it. A copy whose window still runs is not offered to
# another start.
# Usage (under xvfb-run): recovery_after_kill.sh PATH_TO_QUILLMERE
set -euo pipefail

program="$1"
work="$(mktemp -d)"
trap 'kill -9 ${pid:+"$pid"} ${other:+"$other"} 2>/dev/null || true; rm -rf "$work"' EXIT

# The program keeps its settings and recovery copies beside itself: run a
# copy inside the scratch folder.
cp "$program" "$work/quillmere"
printf 'abc\n' >"$work/doc.txt"
copies="$work/quillmere.recovery"

source "$(dirname "$0")/lib/x11.sh"

shows_window() {
  xdotool search --all --pid "$1" --name "^$2\$" >/dev/null 2>&1
}

bytes_of() { od -An -tx1 "$1"; }

# Starts the program on doc.txt, types TEXT at the start of the file, and
# leaves the process id in $pid.
start_and_type() {
  "$work/quillmere" "$work/doc.txt" &
  pid=$!
  local window
  window="$(wait_for_window 'Quillmere - [doc.txt]' "$pid")" || fail "no window on doc.txt"
  xdotool windowfocus --sync "$window"
  sleep 0.5
  xdotool type --delay 30 "$1"
}

# Starts the program with no file: the question about the copy must come
# first; the default button (Return) restores, and the window shows doc.txt
# modified. Ctrl+S then saves the restored text.
restore_and_save() {
  "$work/quillmere" &
  pid=$!
  local question window
  question="$(wait_for_window '確認' "$pid")" || fail "the start did not offer the recovery copy"
  xdotool search --all --onlyvisible --pid "$pid" --name '^Quillmere - ' >/dev/null 2>&1 &&
    fail "the window showed before the question"
  xdotool windowfocus --sync "$question"
  sleep 0.3
  xdotool key --delay 50 Return
  window="$(wait_for_window 'Quillmere - [doc.txt]' "$pid")" || fail "no window on the restored doc.txt"
  xdotool windowfocus --sync "$window"
  sleep 0.5
  xdotool key --delay 50 ctrl+s
  sleep 0.5
  choose_exit
  wait_for_exit "$pid"
}

expect_bytes() {
  local expected
  expected="$(printf '%b' "$1" | od -An -tx1)"
  [[ "$(bytes_of "$work/doc.txt")" == "$expected" ]] ||
    fail "doc.txt holds $(bytes_of "$work/doc.txt"), expected $expected"
}

expect_no_copies() {
  [[ -z "$(ls -A "$copies" 2>/dev/null)" ]] || fail "files left in $copies: $(ls -A "$copies")"
}

# 1. SIGKILL once the copy is written, about two seconds after the last key.
start_and_type 'killed '
copy_holding "$copies" 'killed' >/dev/null || fail "no copy 5 seconds after typing"
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
restore_and_save
expect_bytes 'killed abc\r\n'
expect_no_copies

# 2. SIGTERM at once: the copy is written then, the program ends within a
# second, and the settings file is left as it was.
cp "$work/quillmere.INI" "$work/settings-before"
start_and_type 'ended '
kill -TERM "$pid"
ends_within "$pid" 1 || fail "the program still ran a second after SIGTERM"
wait "$pid" || fail "the program ended with an error after SIGTERM"
cmp -s "$work/quillmere.INI" "$work/settings-before" || fail "SIGTERM wrote the settings file"
restore_and_save
expect_bytes 'ended killed abc\r\n'
expect_no_copies

# 3. A copy whose window still runs is not offered; once that window is
# killed, it is.
start_and_type 'live '
other=$pid
copy_holding "$copies" 'live ended' >/dev/null || fail "no copy 5 seconds after typing"
"$work/quillmere" &
pid=$!
second="$(wait_for_window 'Quillmere - [新規ファイル]' "$pid")" || fail "the second window did not show"
shows_window "$pid" '確認' && fail "a living window's copy was offered"
xdotool windowfocus --sync "$second"
sleep 0.5
choose_exit
wait_for_exit "$pid"
kill -9 "$other"
wait "$other" 2>/dev/null || true
restore_and_save
expect_bytes 'live ended killed abc\r\n'
expect_no_copies
echo "PASS"
