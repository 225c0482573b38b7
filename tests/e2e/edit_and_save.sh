#!/usr/bin/env bash
# Drives the real program in an X server as a person would: start it on a
# file (drawn with the IPA fonts), type, paste from the X clipboard, save with
# Ctrl+S, leave through the File menu, and check the bytes on disk.
# Usage (under xvfb-run): edit_and_save.sh PATH_TO_QUILLMERE
set -euo pipefail

program="$1"
work="$(mktemp -d)"
trap 'kill ${pid:+"$pid"} 2>/dev/null || true; rm -rf "$work"' EXIT

# The program keeps its settings beside itself: run a copy inside the scratch folder.
cp "$program" "$work/quillmere"
printf 'abc\n' >"$work/doc.txt"

source "$(dirname "$0")/lib/x11.sh"

"$work/quillmere" "$work/doc.txt" &
pid=$!

window="$(wait_for_window 'Quillmere - [doc.txt]')" || fail "no window titled 'Quillmere - [doc.txt]'"
xdotool windowfocus --sync "$window"
sleep 0.5

# The window and the editor draw with the IPA fonts that stand for their
# Windows faces, whatever names the locale gives those fonts (ctest runs this
# under C.UTF-8 and ja_JP.UTF-8).
for font in ipag.ttf ipam.ttf; do
  grep -q "/$font\$" "/proc/$pid/maps" || fail "the program did not load $font"
done

xdotool type --delay 30 'hello'
xdotool key --delay 50 Return
if [[ "${QM_E2E_CLIPBOARD:-1}" == 1 ]]; then
  printf 'pasted\xe3\x81\x82' | xclip -selection clipboard
  sleep 0.3
  xdotool key --delay 50 ctrl+v
fi
xdotool key --delay 50 ctrl+s
sleep 0.5

# What Copy puts on the clipboard is readable by other programs.
if [[ "${QM_E2E_CLIPBOARD:-1}" == 1 ]]; then
  xdotool key --delay 50 ctrl+a ctrl+c
  sleep 0.3
  copied="$(xclip -o -selection clipboard)"
  [[ "$copied" == *$'hello\npasted\xe3\x81\x82abc'* ]] || fail "clipboard after Copy: '$copied'"
fi

# Leave through the File menu.
choose_exit
wait_for_exit "$pid"

expected="$(printf 'hello\r\npasted\xe3\x81\x82abc\r\n' | od -An -tx1)"
actual="$(od -An -tx1 "$work/doc.txt")"
[[ "$expected" == "$actual" ]] || fail "saved bytes differ: expected $expected, got $actual"
ini="$work/quillmere.INI"
[[ -f "$ini" ]] || fail "the settings file was not written at close"
for line in '[Screen]' 'State=Normal' '[Font]' 'Size=11' '[FileHistory]' 'Max=8' 'Count=1' \
  "001=$work/doc.txt :: "; do
  grep -qF "$line" "$ini" || fail "the settings file lacks '$line': $(cat "$ini")"
done
echo "PASS"
