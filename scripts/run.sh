#!/usr/bin/env bash
# Installs what is missing, builds Quillmere and starts it, optionally on a file:
#   bash scripts/run.sh [FILE]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DQM_SANITIZE=OFF -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target quillmere -j"$(nproc)"
exec "$root/build/quillmere" "$@"
