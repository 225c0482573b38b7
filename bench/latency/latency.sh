#!/usr/bin/env bash
# Typing into Quillmere while it writes recovery copies: in a private X
# server, keys go to the window every 50 ms ("a" and BackSpace by turns) in
# the 64,000-character document, each timed from its sending to the window's
# next paint (bench/latency/key_latency.cpp), with copies (written every 2 s
# while the text is modified) and with copies switched off
# (QUILLMERE_RECOVERY_COPIES=off), each without and with another process
# writing 1 GiB at a time, flushed, to the same file system. The four take
# turns, ROUNDS runs of KEYS keys each; the script prints each one's median,
# 99th percentile and slowest key in milliseconds, and the ratio of the
# 99th percentiles with copies and without, the writer running:
#
#   bash bench/latency/latency.sh [ROUNDS] [KEYS]     (default 5 rounds of 200 keys)
#
# Quillmere is built optimised and without sanitizers in build-startup/; the
# copies and the writer's file are in a folder of that build, on the disk.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
rounds="${1:-5}"
keys="${2:-200}"
build="$root/build-startup"

source "$root/bench/x11/session.sh"
qm_build "$root" "$build" quillmere key_latency

work="$(mktemp -d "$build/latency.XXXXXX")"
xvfb_pid=""
writer_pid=""
cleanup() {
  [[ -n "$writer_pid" ]] && stop_writer
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

qm_program_copy "$build" "$work"
corpus="$work/日本語のテキスト.txt"
qm_corpus "$corpus"
qm_start_xvfb "$work"

# Writes 1 GiB to the work folder's file system and flushes it, again and
# again, until stopped.
start_writer() {
  (
    dd_pid=""
    trap '[[ -n "$dd_pid" ]] && kill "$dd_pid" 2>/dev/null; rm -f "$work/written"; exit 0' TERM
    while :; do
      dd if=/dev/zero of="$work/written" bs=1M count=1024 conv=fsync status=none &
      dd_pid=$!
      wait "$dd_pid"
    done
  ) &
  writer_pid=$!
}
stop_writer() {
  kill "$writer_pid"
  wait "$writer_pid" 2>/dev/null || true
  writer_pid=""
}

# One run of typing: its latencies are added to the file of its
# configuration. Every run starts alike: no copy left by the one before
# (the end of a run writes one), the same settings.
type_keys() {  # copies writer
  rm -rf "$work/quillmere.recovery"
  qm_settings "$work"
  env QUILLMERE_RECOVERY_COPIES="$1" "$build/bench/key_latency" --keys "$keys" \
    "$(basename "$corpus")" "$work/quillmere" "$corpus" >>"$work/$1.$2" 2>>"$work/messages"
}

echo "load before: $(uptime)"
for ((round = 0; round < rounds; ++round)); do
  for writer in none writing; do
    [[ "$writer" == writing ]] && start_writer
    for copies in on off; do
      type_keys "$copies" "$writer"
    done
    [[ "$writer" == writing ]] && stop_writer
  done
done
echo "load after:  $(uptime)"

# The value below which `fraction` of the file's latencies lie.
percentile() {  # file fraction
  sort -n "$1" | awk -v f="$2" '{ v[NR] = $1 } END { i = int(NR * f); if (i < NR * f) ++i; print v[i] }'
}

printf '\n%d rounds of %d keys, one every 50 ms (milliseconds from key to paint)\n' \
  "$rounds" "$keys"
printf '%-8s %-8s %6s %8s %8s %8s\n' copies writer keys median p99 slowest
for writer in none writing; do
  for copies in on off; do
    file="$work/$copies.$writer"
    printf '%-8s %-8s %6d %8.2f %8.2f %8.2f\n' "$copies" "$writer" "$(wc -l <"$file")" \
      "$(percentile "$file" 0.5)" "$(percentile "$file" 0.99)" "$(sort -n "$file" | tail -1)"
  done
done
awk -v on="$(percentile "$work/on.writing" 0.99)" -v off="$(percentile "$work/off.writing" 0.99)" \
  'BEGIN { printf "\n99th percentile with copies over without, the writer running: %.2fx (goal 1.1x)\n", on / off }'
awk -v slowest="$(sort -n "$work/on.writing" | tail -1)" \
  'BEGIN { printf "slowest key with copies and the writer: %.2f ms (goal 33 ms)\n", slowest }'
