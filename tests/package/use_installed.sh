#!/usr/bin/env bash
# An ordinary user of the installed program (run by install_with_apt.sh as
# that user, under xvfb-run): the first start opens a file, the user moves
# and sizes the window and picks a bold 14-point font, then leaves; the
# settings land in ~/.config/quillmere/quillmere.INI, in a folder of the
# user's alone. The next start shows the window where it was left, and the
# history reopens the file; the close keeps the font.
set -euo pipefail
source "$(dirname "$0")/x11.sh"

ini="$HOME/.config/quillmere/quillmere.INI"
document="$HOME/notes.txt"
printf 'hello\r\n' >"$document"
[[ ! -e "$ini" ]] || fail "a settings file before the first start"

/usr/bin/quillmere "$document" &
pid=$!
window="$(wait_for_window 'Quillmere - [notes.txt]' "$pid")" ||
  fail "no window titled 'Quillmere - [notes.txt]'"
xdotool windowmove --sync "$window" 200 150 windowsize --sync "$window" 700 500
sleep 0.3
# The font button, eleventh on the tool bar; Alt+S the size, Alt+B bold.
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 225 37 click 1
wait_for_window 'フォント' >/dev/null || fail "no font dialog"
xdotool key --delay 100 alt+s ctrl+a
xdotool type --delay 50 14
xdotool key --delay 100 alt+b Return
sleep 0.3
xdotool windowfocus --sync "$window"
choose_exit
wait_for_exit "$pid"

[[ -f "$ini" ]] || fail "no settings file at $ini"
[[ "$(stat -c %a "$(dirname "$ini")")" == 700 ]] ||
  fail "the settings folder is open to others: $(stat -c %a "$(dirname "$ini")")"
settings="$(cat "$ini")"
for line in "Top=150" "Left=200" "Height=500" "Width=700" "Size=14" "Bold=Yes" \
  "001=$document :: "; do
  [[ "$settings" == *$'\n'"$line"* ]] || fail "the settings file lacks '$line': $settings"
done

/usr/bin/quillmere &
pid=$!
window="$(wait_for_window 'Quillmere - [新規ファイル]' "$pid")" || fail "no window at the second start"
sleep 0.3
geometry="$(xdotool getwindowgeometry "$window")"
[[ "$geometry" == *"Position: 200,150"* && "$geometry" == *"Geometry: 700x500"* ]] ||
  fail "the window is not where it was left: $geometry"
# File > 開きなおす > the newest entry.
xdotool windowfocus --sync "$window"
xdotool key --delay 100 alt+f r Return
wait_for_window 'Quillmere - [notes.txt]' "$pid" >/dev/null ||
  fail "the history did not reopen notes.txt"
choose_exit
wait_for_exit "$pid"
settings="$(cat "$ini")"
for line in "Size=14" "Bold=Yes" "001=$document :: "; do
  [[ "$settings" == *$'\n'"$line"* ]] || fail "the second close lost '$line': $settings"
done
echo "PASS (as $(id -un))"
