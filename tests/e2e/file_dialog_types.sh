#!/usr/bin/env bash
# The file dialogs driven from the keyboard as a person does: in Save As a
# name typed without an extension gets the extension of the file type chosen
# (DTD under every file); in Open a typed name that names a file as typed
# ("-reverse") opens that file, and one that does not gets the chosen type's
# extension.
# Usage (under xvfb-run): file_dialog_types.sh PATH_TO_QUILLMERE
set -euo pipefail

program="$1"
work="$(mktemp -d)"
trap 'kill ${pid:+"$pid"} 2>/dev/null || true; rm -rf "$work"' EXIT

cp "$program" "$work/quillmere"
printf 'mirrored?\n' >"$work/-reverse"
printf 'var x;\n' >"$work/notes.js"
printf '<!ENTITY x "y">\n' >"$work/notes.dtd"

source "$(dirname "$0")/lib/x11.sh"

(cd "$work" && exec ./quillmere) &
pid=$!
window="$(wait_for_window 'Quillmere - [新規ファイル]' "$pid")" || fail "no window"
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool type --delay 30 'hello'

# Opens the dialog of File menu item KEY, titled TITLE, whose name field
# has the focus.
open_dialog() {
  local key="$1" title="$2"
  xdotool key --delay 100 alt+f
  sleep 0.3
  xdotool key --delay 100 "$key"
  wait_for_window "$title" "$pid" >/dev/null || fail "no dialog '$title'"
  sleep 0.5
}

# In the dialog: types NAME, then chooses the file type ROWS rows below the
# first (Tab leads from the name field to the list of types), and presses
# Enter.
name_type_enter() {
  local name="$1" rows="$2"
  xdotool key --delay 50 ctrl+a
  xdotool type --delay 30 -- "$name"
  if ((rows > 0)); then
    xdotool key --delay 100 Tab
    for _ in $(seq 1 "$rows"); do xdotool key --delay 100 Down; done
  fi
  xdotool key --delay 100 Return
  sleep 0.8
}

# Save As, once per file type: the file on disk has the type's extension.
rows=0
for saved in t0.dtd t1.js t2.xul t3.txt t4.dtd; do
  open_dialog n '保存するファイル名を指定'
  name_type_enter "${saved%%.*}" "$rows"
  [[ -f "$work/$saved" ]] || fail "Save As with type $rows did not write $saved: $(ls "$work")"
  wait_for_window "Quillmere - [$saved]" "$pid" >/dev/null || fail "the window is not on $saved"
  rows=$((rows + 1))
done

# Open: "-reverse" exists as typed and opens so; "notes" under the
# JavaScript type opens notes.js, under the DTD type notes.dtd.
for case in '-reverse 0 -reverse' 'notes 1 notes.js' 'notes 0 notes.dtd'; do
  read -r typed rows opened <<<"$case"
  open_dialog o 'ファイルを開く'
  name_type_enter "$typed" "$rows"
  wait_for_window "Quillmere - [$opened]" "$pid" >/dev/null ||
    fail "typing '$typed' with type $rows did not open $opened: $(xdotool search --name '.' getwindowname %@ 2>&1)"
done

choose_exit
wait_for_exit "$pid"
echo "PASS"
