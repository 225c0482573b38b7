#!/usr/bin/env bash
# A document whose folder and name are not UTF-8 (dir\xE9/caf\xE9.txt) saves
# and opens through the file dialogs as a person uses them: Save As and
# Enter asks before replacing it and writes it, Open and Enter opens it
# again, and nothing is written anywhere else.
# Usage (under xvfb-run): dialogs_on_names_not_utf8.sh PATH_TO_QUILLMERE
set -euo pipefail

program="$1"
work="$(mktemp -d)"
trap 'kill ${pid:+"$pid"} 2>/dev/null || true; rm -rf "$work"' EXIT

cp "$program" "$work/quillmere"
folder="$work/dir"$'\xe9'
document="$folder/caf"$'\xe9'".txt"
mkdir "$folder"
printf 'old\n' >"$document"

source "$(dirname "$0")/lib/x11.sh"

# Every file under the scratch folder but the program, its settings and its
# recovery copies.
files() {
  (cd "$work" && find . -path './quillmere*' -prune -o -type f -print | LC_ALL=C sort)
}

# Prints the id of a window of the program titled TITLE other than the
# window EXCEPT once one is shown; fails after about 30 seconds.
wait_for_other_window() {
  local title="$1" except="$2" id
  for _ in $(seq 1 150); do
    for id in $(xdotool search --onlyvisible --all --pid "$pid" --name "^${title}\$" 2>/dev/null); do
      [[ "$id" != "$except" ]] && { echo "$id"; return 0; }
    done
    sleep 0.2
  done
  return 1
}

# Waits about 10 seconds for the editor of the focused window to hold
# exactly TEXT, read as a person would: select all, copy.
wait_for_editor_text() {
  local text="$1" copied=''
  for _ in $(seq 1 50); do
    xdotool key --delay 50 ctrl+a ctrl+c
    copied="$(xclip -o -selection clipboard 2>/dev/null || true)"
    [[ "$copied" == "$text" ]] && return 0
    sleep 0.2
  done
  fail "the editor holds '$copied', expected '$text'"
}

# Opens the dialog of File menu item KEY, titled TITLE, gives it the focus
# and prints its id.
open_dialog() {
  local key="$1" title="$2" dialog
  xdotool key --delay 100 alt+f
  sleep 0.3
  xdotool key --delay 100 "$key"
  dialog="$(wait_for_window "$title" "$pid")" || fail "no dialog '$title'"
  xdotool windowfocus --sync "$dialog"
  echo "$dialog"
}

"$work/quillmere" "$document" &
pid=$!
title='Quillmere - [caf\\xE9.txt]'
window="$(wait_for_window "$title" "$pid")" || fail "no window on the document"
xdotool windowfocus --sync "$window"
sleep 0.5
before="$(files)"
xdotool type --delay 30 'new '
wait_for_editor_text 'new old'

# Save As, Enter on the name the dialog starts with: it asks before
# replacing the file (a second window of its title); Y says yes.
dialog="$(open_dialog n '保存するファイル名を指定')"
xdotool key --delay 100 Return
question="$(wait_for_other_window '保存するファイル名を指定' "$dialog")" ||
  fail "Save As did not ask before replacing the document"
xdotool windowfocus --sync "$question"
xdotool key --delay 100 y
wait_for_bytes "$document" 'new old\r\n'
[[ "$(files)" == "$before" ]] || fail "Save As wrote elsewhere: $(files)"
wait_for_window "$title" "$pid" >/dev/null || fail "the window left the document"

# A change, then Open, Enter: the document opens again from its file once
# the change is given up.
xdotool windowfocus --sync "$window"
xdotool key --delay 50 ctrl+Home
xdotool type --delay 30 'x'
wait_for_editor_text 'xnew old'
open_dialog o 'ファイルを開く' >/dev/null
xdotool key --delay 100 Return
answer_question "$pid" alt+n
xdotool windowfocus --sync "$window"
wait_for_editor_text 'new old'
[[ "$(files)" == "$before" ]] || fail "Open wrote a file: $(files)"

choose_exit
wait_for_exit "$pid"
echo "PASS"
