#!/usr/bin/env bash
# Save and Open of a filled form beside writing the same bytes safely.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build-bench" --target bench_save_open
cd "$root/build-bench"
QT_QPA_PLATFORM=offscreen "$root/build-bench/bench/bench_save_open" 200
