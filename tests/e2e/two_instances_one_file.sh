#!/usr/bin/env bash
# Two instances of the program on one file. The first saves; the second's
# save then finds the file changed since it loaded it, asks, and answering
# いいえ leaves the first's bytes. The second is then closed without saving.
# Usage (under xvfb-run): two_instances_one_file.sh PATH_TO_QUILLMERE
set -euo pipefail

program="$1"
work="$(mktemp -d)"
trap 'kill ${first:+"$first"} ${second:+"$second"} 2>/dev/null || true; rm -rf "$work"' EXIT

# The program keeps its settings beside itself: run a copy inside the scratch folder.
cp "$program" "$work/quillmere"
printf 'abc\n' >"$work/doc.txt"

source "$(dirname "$0")/lib/x11.sh"

# True while process $1 shows a window titled $2.
shows_window() {
  xdotool search --all --pid "$1" --name "^$2\$" >/dev/null 2>&1
}

"$work/quillmere" "$work/doc.txt" &
first=$!
"$work/quillmere" "$work/doc.txt" &
second=$!
first_window="$(wait_for_window 'Quillmere - [doc.txt]' "$first")" || fail "no window of the first instance"
second_window="$(wait_for_window 'Quillmere - [doc.txt]' "$second")" || fail "no window of the second instance"

# The first saves: the file is as it loaded it, so nothing is asked.
xdotool windowfocus --sync "$first_window"
sleep 0.5
xdotool type --delay 30 'first'
xdotool key --delay 50 ctrl+s
wait_for_bytes "$work/doc.txt" 'firstabc\r\n'
shows_window "$first" '確認' && fail "the first instance asked before saving its own file"

# The second saves over it: asked, and いいえ keeps the first's bytes.
xdotool windowfocus --sync "$second_window"
sleep 0.5
xdotool type --delay 30 'second'
xdotool key --delay 50 ctrl+s
question="$(wait_for_window '確認' "$second")" || fail "the second instance did not ask before overwriting"
xdotool windowfocus --sync "$question"
sleep 0.3
xdotool key --delay 50 alt+n
for _ in $(seq 1 50); do
  shows_window "$second" '確認' || break
  sleep 0.2
done
shows_window "$second" '確認' && fail "the question did not close on いいえ"
sleep 0.5
wait_for_bytes "$work/doc.txt" 'firstabc\r\n'

# The first closes at once; the second still holds unsaved changes, so it
# asks the close question, and いいえ closes it without saving.
xdotool windowfocus --sync "$first_window"
choose_exit
wait_for_exit "$first"

xdotool windowfocus --sync "$second_window"
choose_exit
close_question="$(wait_for_window '確認' "$second")" || fail "the second instance did not ask before closing"
xdotool windowfocus --sync "$close_question"
sleep 0.3
xdotool key --delay 50 alt+n
wait_for_exit "$second"

wait_for_bytes "$work/doc.txt" 'firstabc\r\n'
echo "PASS"
