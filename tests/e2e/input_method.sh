#!/usr/bin/env bash
# Types Japanese through a real input method, as a user does: fcitx5 with its
# Mozc engine on a private D-Bus session, the program with QT_IM_MODULE=fcitx.
# Romaji typed into the editor and into the find field is converted to kanji
# and committed; the kanji must reach the document, the find and the saved
# file. Committed characters the code page lacks are replaced on entry: Mozc's
# wave dash U+301C becomes its local form "～", and "é" (committed through
# fcitx5's Unicode entry) becomes "?".
# Usage (under xvfb-run): input_method.sh PATH_TO_QUILLMERE
set -euo pipefail

source "$(dirname "$0")/lib/x11.sh"

# Mozc refuses to run as root: as root, hand a scratch folder to "nobody" and
# run the rest of this script as that user from copies of itself and its
# library there (the checkout may be closed to "nobody"), with a copy of the
# X server's key.
if [[ $(id -u) -eq 0 && -z "${QM_IM_WORK:-}" ]]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  chmod 755 "$work"
  cp "$1" "$work/quillmere"
  cp "$0" "$work/input_method.sh"
  mkdir "$work/lib"
  cp "$(dirname "$0")/lib/x11.sh" "$work/lib/x11.sh"
  [[ -n "${XAUTHORITY:-}" ]] && cp "$XAUTHORITY" "$work/Xauthority"
  chown -R nobody:nogroup "$work"
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env HOME="$work" QM_IM_WORK="$work" XAUTHORITY="$work/Xauthority" \
    bash "$work/input_method.sh" "$work/quillmere"
  exit $?
fi

work="${QM_IM_WORK:-}"
if [[ -z "$work" ]]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  cp "$1" "$work/quillmere"
fi
program="$work/quillmere"

# Everything the input method keeps lives in the scratch folder.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME/fcitx5" "$XDG_CONFIG_HOME/mozc" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
PROFILE

# Inside a private session bus: the input method, then the program.
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" || -z "${QM_IM_BUS:-}" ]]; then
  env QM_IM_WORK="$work" QM_IM_BUS=1 dbus-run-session -- bash "$0" "$program"
  exit 0
fi

printf 'abc 日本語 xyz\n' >"$work/doc.txt"

fcitx5 --disable=all --enable=dbus,dbusfrontend,xcb,keyboard,mozc,unicode >"$work/fcitx5.log" 2>&1 &
im_pid=$!
trap 'kill ${pid:-} "$im_pid" 2>/dev/null || true' EXIT
gdbus wait --session --timeout 30 org.fcitx.Fcitx5 || fail "fcitx5 did not start: $(cat "$work/fcitx5.log")"

QT_IM_MODULE=fcitx ASAN_OPTIONS=detect_leaks=0 "$program" "$work/doc.txt" &
pid=$!

# Types romaji, lets Mozc convert it (Space) and commits the kanji (Return).
type_converted() {
  xdotool type --delay 60 "$1"
  sleep 0.5
  xdotool key space
  sleep 1
  xdotool key Return
  sleep 0.5
}

# The window takes the keyboard itself, without a window manager: no
# windowfocus here or after the dialogs below.
wait_for_window 'Quillmere - [doc.txt]' >/dev/null || fail "no window titled 'Quillmere - [doc.txt]'"
sleep 1

# The trigger key turns Mozc on in the editor; the caret is at the start.
xdotool key ctrl+space
sleep 1
[[ "$(fcitx5-remote)" == 2 && "$(fcitx5-remote -n)" == mozc ]] ||
  fail "Mozc is not active in the editor: state $(fcitx5-remote), $(fcitx5-remote -n)"
type_converted nihongo
xdotool type --delay 60 '~'
sleep 0.5
xdotool key Return
sleep 0.5
xdotool key ctrl+alt+shift+u
sleep 0.5
xdotool type --delay 60 'U+00e9'
sleep 1
xdotool key Return
sleep 0.5
xdotool key ctrl+s
sleep 0.5

# The find field takes the converted kanji too: Find Next then selects the
# 日本語 that was in the file, which "X" replaces; after the About box the
# kanji typed go in after it.
xdotool key ctrl+f
wait_for_window '検索' >/dev/null || fail "no find dialog"
sleep 0.5
fcitx5-remote -o
sleep 0.5
type_converted nihongo
xdotool key Return
sleep 0.5
xdotool key Escape
sleep 0.5
fcitx5-remote -c
sleep 0.5
xdotool type --delay 60 'X'
# After a modal box, the input method is attached to the editor again.
xdotool key alt+i v
wait_for_window 'バージョン情報' >/dev/null || fail "no About box"
sleep 0.5
xdotool key Return
sleep 1
fcitx5-remote -o
sleep 0.5
type_converted nihongo
xdotool key ctrl+s
sleep 0.5

choose_exit
wait_for_exit "$pid"

expected="$(printf '日本語～?abc X日本語 xyz\r\n' | od -An -tx1)"
actual="$(od -An -tx1 "$work/doc.txt")"
[[ "$expected" == "$actual" ]] ||
  fail "saved bytes differ: expected $expected, got $actual ($(cat "$work/doc.txt"))"
echo "PASS"
