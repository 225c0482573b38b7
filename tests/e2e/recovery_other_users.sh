#!/usr/bin/env bash
# Two real users share a folder that holds the program: a folder everyone
# may write (1777, as /tmp) and a folder of a group both belong to. The
# other user plants what would once have been trusted there: a recovery
# folder of theirs, a link to a folder of theirs in its place, a forged copy
# naming a file of the owner's, and the settings file as a link to a file of
# the owner's. The owner's program trusts none of it: its settings and
# copies go to the owner's own configuration folder, where a copy another
# user owns is never offered and a link swapped in for the owner's copy
# while typing is never written through. A settings folder the owner may not
# write, and a full disk, are told within 5 seconds of typing, without taking
# the keyboard.
# Needs root (it adds the users and runs the program as them); skips (77)
# otherwise.
# Usage (under xvfb-run): recovery_other_users.sh PATH_TO_QUILLMERE
set -euo pipefail

program="$1"
if [[ $(id -u) -ne 0 ]] || ! command -v useradd >/dev/null; then
  echo "SKIP: needs root to add users"
  exit 77
fi

owner=qm_owner
other=qm_other
group=qm_share
getent group "$group" >/dev/null || groupadd "$group"
for user in "$owner" "$other"; do
  id "$user" >/dev/null 2>&1 || useradd --create-home --groups "$group" --shell /bin/bash "$user"
done
owner_home="$(getent passwd "$owner" | cut -d: -f6)"
other_home="$(getent passwd "$other" | cut -d: -f6)"
rm -rf "${owner_home:?}/.config" "$owner_home"/notes.txt "$owner_home"/kept.txt

shared="$(mktemp -d /tmp/qm_shared_XXXXXX)"
grouped="$(mktemp -d /tmp/qm_group_XXXXXX)"
pid=""
trap 'kill -9 ${pid:+"$pid"} 2>/dev/null || true; rm -rf "$shared" "$grouped" "$other_home"/planted' EXIT

source "$(dirname "$0")/lib/x11.sh"

# The display, open to the two users through a cookie of their own.
cookie="$shared/.cookie"
touch "$cookie"
xauth -f "${XAUTHORITY:-$HOME/.Xauthority}" nextract - "$DISPLAY" | xauth -f "$cookie" nmerge -
chmod 0644 "$cookie"

# Runs the program in `folder` as `user`, in the background; $pid is its id
# (setpriv becomes the program, where runuser would wait for it).
start_as() {
  local user="$1" folder="$2" home
  home="$(getent passwd "$user" | cut -d: -f6)"
  setpriv --reuid="$user" --regid="$user" --init-groups --reset-env \
    env HOME="$home" DISPLAY="$DISPLAY" XAUTHORITY="$cookie" LANG="${LANG:-C.UTF-8}" \
    LC_ALL="${LC_ALL:-C.UTF-8}" ASAN_OPTIONS=detect_leaks=0 "$folder/quillmere" &
  pid=$!
}

# Writes to $1 a recovery copy, whole and with a right check sum, that gives
# back the text $3 as unsaved changes to the file $2 as it is now: what the
# start once offered as "not changed since", restored with Enter.
forge_copy() {
  python3 - "$@" <<'PYTHON'
import os, sys
path, document, text = sys.argv[1], sys.argv[2], sys.argv[3].encode() + b"\r\n"
s = os.stat(document)
fields = [s.st_dev, s.st_ino, s.st_size, s.st_mtime_ns // 10**9, s.st_mtime_ns % 10**9,
          s.st_ctime_ns // 10**9, s.st_ctime_ns % 10**9]
name = document.encode()
body = (b"Quillmere recovery copy 1\nkind unsaved\nwritten %d\ncaret 0 0\nidentity %s\n"
        % (int(s.st_mtime), " ".join(map(str, fields)).encode())
        + b"name %d\n%s\ntext %d\n%s\n" % (len(name), name, len(text), text))
hash = 14695981039346656037
for byte in body:
    hash = ((hash ^ byte) * 1099511628211) % 2**64
open(path, "wb").write(body + b"end %016x\n" % hash)
PYTHON
}

as_other() { runuser -u "$other" -- "$@"; }

owner_copies="$owner_home/.config/quillmere/quillmere.recovery"

for folder in "$shared" "$grouped"; do
  echo "== $folder"
  if [[ "$folder" == "$shared" ]]; then
    chmod 1777 "$folder"
  else
    chgrp "$group" "$folder"
    chmod 2775 "$folder"
  fi
  cp "$program" "$folder/quillmere"
  chmod 0755 "$folder/quillmere"
  printf 'notes\r\n' >"$owner_home/notes.txt"
  printf 'kept\r\n' >"$owner_home/kept.txt"
  chown "$owner:" "$owner_home/notes.txt" "$owner_home/kept.txt"
  chmod 0644 "$owner_home/notes.txt" "$owner_home/kept.txt"

  # What the other user plants: a recovery folder of theirs with a copy in
  # it naming notes.txt, or a link to such a folder; the settings file as a
  # link to kept.txt.
  as_other mkdir -p "$other_home/planted"
  as_other chmod 0777 "$other_home/planted"
  forge_copy "$other_home/planted/1-1.copy" "$owner_home/notes.txt" 'forged'
  chown "$other:" "$other_home/planted/1-1.copy"
  chmod 0644 "$other_home/planted/1-1.copy"
  if [[ "$folder" == "$shared" ]]; then
    as_other ln -sfn "$other_home/planted" "$folder/quillmere.recovery"
  else
    as_other mkdir -p "$folder/quillmere.recovery"
    as_other cp "$other_home/planted/1-1.copy" "$folder/quillmere.recovery/1-1.copy"
  fi
  as_other ln -sfn "$owner_home/kept.txt" "$folder/quillmere.INI"
  before_planted="$(ls -A "$other_home/planted" | wc -l)"

  # The owner starts the program: nothing planted is offered.
  start_as "$owner" "$folder"
  window="$(wait_for_window "Quillmere - [新規ファイル]" "$pid")" || fail "no window"
  sleep 1
  xdotool search --all --pid "$pid" --name '^確認$' >/dev/null 2>&1 &&
    fail "a planted copy was offered"
  xdotool windowfocus --sync "$window"
  sleep 0.5
  xdotool type --delay 30 'private text '
  copy="$(copy_holding "$owner_copies" 'private text')" || fail "no copy in the owner's folder"
  [[ "$(stat -c '%U %a' "$owner_copies")" == "$owner 700" ]] ||
    fail "the owner's recovery folder is $(stat -c '%U %a' "$owner_copies")"
  [[ "$(stat -c '%U %a' "$copy")" == "$owner 600" ]] || fail "the copy is $(stat -c '%U %a' "$copy")"
  [[ "$(ls -A "$other_home/planted" | wc -l)" == "$before_planted" ]] ||
    fail "the other user's folder got $(ls -A "$other_home/planted")"
  ! grep -rq 'private text' "$folder" "$other_home/planted" || fail "the typing reached a shared place"

  # A link to notes.txt swapped in for the copy while the owner types: the
  # next copy replaces the link, and notes.txt is untouched.
  ln -sfn "$owner_home/notes.txt" "$copy"
  xdotool type --delay 30 'more '
  copy_holding "$owner_copies" 'private text more' >/dev/null || fail "no copy after the link was swapped in"
  [[ -f "$copy" && ! -L "$copy" ]] || fail "the link is still there"
  [[ "$(cat "$owner_home/notes.txt")" == $'notes\r' ]] || fail "notes.txt was written through the link"

  # The close writes the owner's own settings file, not kept.txt.
  choose_exit
  answer_question "$pid" alt+n
  wait_for_exit "$pid"
  [[ "$(cat "$owner_home/kept.txt")" == $'kept\r' ]] || fail "the planted settings link was written through"
  [[ -f "$owner_home/.config/quillmere/quillmere.INI" ]] || fail "no settings file of the owner's"
  [[ -z "$(ls -A "$owner_copies")" ]] || fail "copies left: $(ls -A "$owner_copies")"

  # A copy of another user's in the owner's own folder (put there by root,
  # as no other user can): never offered.
  cp "$other_home/planted/1-1.copy" "$owner_copies/2-1.copy"
  chown "$other:" "$owner_copies/2-1.copy"
  start_as "$owner" "$folder"
  wait_for_window "Quillmere - [新規ファイル]" "$pid" >/dev/null || fail "no window"
  sleep 1
  xdotool search --all --pid "$pid" --name '^確認$' >/dev/null 2>&1 &&
    fail "another user's copy was offered"
  kill -TERM "$pid"
  wait "$pid" || true
  rm -f "$owner_copies/2-1.copy" "$owner_copies/2-1.lock"
  rm -rf "$other_home/planted" "${folder:?}"/*
done

# Copies that cannot be written are told within 5 seconds of typing, the
# typing going on into the editor; once `fix` lets them be written again,
# the next copy is there. The program is in the shared folder, so its
# settings and copies are in the owner's configuration folder.
told_and_copied_again() {
  local fix="$1" window notice typed_at
  start_as "$owner" "$shared"
  window="$(wait_for_window "Quillmere - [新規ファイル]" "$pid")" || fail "no window"
  xdotool windowfocus --sync "$window"
  sleep 0.5
  xdotool type --delay 30 'unprotected'
  typed_at=$SECONDS
  notice="$(wait_for_window 'Quillmere' "$pid")" || fail "the user was not told"
  ((SECONDS - typed_at <= 5)) || fail "told $((SECONDS - typed_at)) seconds after typing"
  [[ "$(xdotool getwindowfocus)" == "$window" ]] || fail "the box took the keyboard"
  xdotool type --delay 30 ' still typing'
  $fix
  xdotool type --delay 30 ' again'
  copy_holding "$owner_copies" 'unprotected still typing again' >/dev/null ||
    fail "no copy once copies could be written"
  kill -TERM "$pid"
  wait "$pid" || true
}

chmod 1777 "$shared"
cp "$program" "$shared/quillmere"
config="$owner_home/.config/quillmere"

echo "== a settings folder the owner may not write"
rm -rf "$config"
mkdir -p "$config"
chown "$owner:" "$config"
chmod 0500 "$config"
open_config() { chmod 0700 "$config"; }
told_and_copied_again open_config

echo "== a full disk"
rm -rf "$config"
mkdir -p "$config"
mount -t tmpfs -o "size=64k,uid=$(id -u "$owner"),gid=$(id -g "$owner"),mode=0700" tmpfs "$config"
trap 'kill -9 ${pid:+"$pid"} 2>/dev/null || true; umount "$config" 2>/dev/null || true
      rm -rf "$shared" "$grouped" "$other_home"/planted' EXIT
dd if=/dev/zero of="$config/filler" bs=1k count=64 2>/dev/null || true
free_space() { rm -f "$config/filler"; }
told_and_copied_again free_space
umount "$config"
echo "PASS"
