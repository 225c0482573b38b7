#!/usr/bin/env bash
# After a crash with several windows, one start gives every copy back: three
# windows typing into three files are killed, the next start asks three
# times, and each はい brings its text back in a window of its own, each of
# which saves its file. Then 10,000 copies left in the folder start the
# program under `ulimit -n 1024`: the question comes, and the program holds
# a handful of descriptors while it asks.
# Usage (under xvfb-run): recovery_every_copy_at_one_start.sh PATH_TO_QUILLMERE
set -euo pipefail

program="$1"
work="$(mktemp -d)"
pids=()
trap 'kill -9 "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

# The program keeps its settings and recovery copies beside itself: run a
# copy inside the scratch folder.
cp "$program" "$work/quillmere"
copies="$work/quillmere.recovery"

source "$(dirname "$0")/lib/x11.sh"

copy_count() { find "$copies" -maxdepth 1 -name '*.copy' | wc -l; }

# 1. Three windows, each typing into its file, killed after their copies.
for name in a b c; do
  printf 'abc\n' >"$work/$name.txt"
  "$work/quillmere" "$work/$name.txt" &
  pids+=($!)
  window="$(wait_for_window "Quillmere - [$name.txt]" "$!")" || fail "no window on $name.txt"
  xdotool windowfocus --sync "$window"
  sleep 0.5
  xdotool type --delay 30 "$name-typed "
done
for _ in $(seq 1 25); do
  [[ "$(copy_count)" == 3 ]] && break
  sleep 0.2
done
[[ "$(copy_count)" == 3 ]] || fail "$(copy_count) copies 5 seconds after typing in three windows"
kill -9 "${pids[@]}"
wait "${pids[@]}" 2>/dev/null || true
pids=()

# 2. One start: three questions before any window; each はい (the default).
"$work/quillmere" &
start=$!
pids+=("$start")
for _ in 1 2 3; do answer_question "$start" Return; done
# Each window takes the keyboard as it shows: all three are there before
# one is given it to save.
declare -A windows
for name in a b c; do
  windows[$name]="$(wait_for_window "Quillmere - [$name.txt]")" || fail "$name.txt did not come back"
done
for name in a b c; do
  window="${windows[$name]}"
  owner="$(xdotool getwindowpid "$window")"
  pids+=("$owner")
  keep_focus "$window" || fail "the window on $name.txt did not keep the keyboard"
  xdotool key --delay 50 ctrl+s
  wait_for_bytes "$work/$name.txt" "$name-typed abc\\r\\n"
  choose_exit
  if [[ "$owner" == "$start" ]]; then wait_for_exit "$owner"; else wait_for_exit "$owner" --not-a-child; fi
done
[[ -z "$(ls -A "$copies")" ]] || fail "files left in $copies: $(ls -A "$copies")"

# 3. 10,000 copies of ended windows: one written by a window, the rest
# copies of it under names of their own, each with its lock file.
"$work/quillmere" &
pids+=($!)
window="$(wait_for_window 'Quillmere - [新規ファイル]' "$!")" || fail "no window for the copy"
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool type --delay 30 'one of many'
copy_holding "$copies" 'one of many' >/dev/null || fail "no copy of 'one of many'"
kill -9 "$!"
wait "$!" 2>/dev/null || true
python3 - "$copies" <<'PYTHON'
import os, shutil, sys
folder = sys.argv[1]
copy = next(n for n in os.listdir(folder) if n.endswith(".copy"))
for i in range(1, 10000):
    shutil.copyfile(os.path.join(folder, copy), os.path.join(folder, "9%d-1.copy" % i))
    open(os.path.join(folder, "9%d-1.lock" % i), "w").close()
for name in os.listdir(folder):
    os.chmod(os.path.join(folder, name), 0o600)
PYTHON
[[ "$(copy_count)" == 10000 ]] || fail "$(copy_count) copies planted"
bash -c 'ulimit -n 1024 && exec "$0"' "$work/quillmere" &
start=$!
pids+=("$start")
answer_question "$start" alt+n
wait_for_window '確認' "$start" >/dev/null || fail "no second question"
held="$(find "/proc/$start/fd" -mindepth 1 | wc -l)"
((held < 64)) || fail "$held descriptors open while asking"
[[ "$(copy_count)" == 9999 ]] || fail "$(copy_count) copies after one いいえ"
# Told to end while it asks: the rest stay for the next start.
kill -TERM "$start"
ends_within "$start" 10 || fail "the program did not end on SIGTERM while asking"
[[ "$(copy_count)" == 9999 ]] || fail "$(copy_count) copies after SIGTERM"
echo "PASS"
