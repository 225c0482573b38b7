#!/usr/bin/env bash
# Start-up of Quillmere beside a bare Qt editor, a bare Qt window made up as
# Quillmere's is (same_window.h), and FeatherPad when it is installed: the time from exec to the first paint of a visible window whose
# title names the file, and the resident memory with that file open. The
# programs take turns in one private X server; the script prints the medians
# and their ratios to the bare editor. Run by hand, on a quiet machine:
#
#   bash bench/startup/startup.sh [RUNS]     (default 11 runs of each)
#
# On a busy machine, count instructions instead: each program once under
# callgrind (valgrind must be installed), to its first paint:
#
#   bash bench/startup/startup.sh --instructions
#
# Quillmere is built optimised and without sanitizers in build-startup/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
instructions=false
if [[ "${1:-}" == --instructions ]]; then
  instructions=true
  shift
fi
runs="${1:-11}"
build="$root/build-startup"

source "$root/bench/x11/session.sh"
qm_build "$root" "$build" quillmere bare_editor same_window_editor first_paint

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

qm_program_copy "$build" "$work"
corpus="$work/日本語のテキスト.txt"
qm_corpus "$corpus"
characters=64000
qm_start_xvfb "$work"

programs=(quillmere bare same_window)
command -v featherpad >/dev/null && programs+=(featherpad)
program_command() {
  case "$1" in
    quillmere) echo "$work/quillmere" ;;
    bare) echo "$build/bench/bare_editor" ;;
    same_window) echo "$build/bench/same_window_editor" ;;
    featherpad) echo "featherpad" ;;
  esac
}

# One start: "<ms> <KiB>". The empty start waits for any window, a start with
# the file for a window titled with its name. Further arguments go before the
# program's command (a profiler).
measure() {
  local program="$1" start="$2"
  shift 2
  local executable
  executable="$(program_command "$program")"
  if [[ "$start" == empty ]]; then
    "$build/bench/first_paint" "" "$@" "$executable" 2>>"$work/messages"
  else
    "$build/bench/first_paint" "$(basename "$corpus")" "$@" "$executable" "$corpus" \
      2>>"$work/messages"
  fi
}

echo "load before: $(uptime)"
# One start of each first, unrecorded, so every program finds the font
# caches and its own files as warm as the ones after it.
for program in "${programs[@]}"; do
  for start in empty file; do measure "$program" "$start" >/dev/null; done
done

if $instructions; then
  printf '\nInstructions to the first paint (callgrind)\n%-11s %14s %7s %14s %7s\n' \
    program empty "x bare" file "x bare"
  declare -A counted
  for program in quillmere bare same_window; do
    for start in empty file; do
      measure "$program" "$start" valgrind --tool=callgrind \
        --callgrind-out-file="$work/callgrind.out" >/dev/null
      counted[$program.$start]="$(sed -n 's/^summary: //p' "$work/callgrind.out")"
    done
  done
  for program in quillmere bare same_window; do
    printf '%-11s' "$program"
    for start in empty file; do
      printf ' %14s %7s' "${counted[$program.$start]}" \
        "$(awk -v a="${counted[$program.$start]}" -v b="${counted[bare.$start]}" \
          'BEGIN { printf "%.2f", a / b }')"
    done
    printf '\n'
  done
  exit 0
fi
for ((run = 0; run < runs; ++run)); do
  for start in empty file; do
    for program in "${programs[@]}"; do
      measure "$program" "$start" >>"$work/$program.$start"
    done
  done
done
echo "load after:  $(uptime)"

median() {  # column $2 of file $1
  cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Wall time from exec to first paint (the goal), the CPU time the program
# had used by then, and resident memory with the file open.
report() {  # column, heading, unit divisor, starts
  local column="$1" heading="$2" divisor="$3"
  shift 3
  printf '\n%s\n%-11s' "$heading" program
  for start in "$@"; do printf ' %14s %7s' "$start" "x bare"; done
  printf '\n'
  for program in "${programs[@]}"; do
    printf '%-11s' "$program"
    for start in "$@"; do
      local value bare
      value="$(median "$work/$program.$start" "$column")"
      bare="$(median "$work/bare.$start" "$column")"
      printf ' %14.1f %7s' "$(awk -v v="$value" -v d="$divisor" 'BEGIN { print v / d }')" \
        "$(ratio "$value" "$bare")"
    done
    printf '\n'
  done
}

echo
echo "Medians of $runs runs of each; \"file\" opens the $characters-character file."
report 1 "Exec to first paint (ms)" 1 empty file
report 2 "CPU time used by the first paint (ms)" 1 empty file
report 3 "Resident memory after the first paint (MiB)" 1024 empty file
