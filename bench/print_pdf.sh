#!/usr/bin/env bash
# Printing a filled form to PDF beside the same text runs and lines drawn plainly.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build-bench" --target bench_print_pdf
cd "$root/build-bench"
QT_QPA_PLATFORM=offscreen "$root/build-bench/bench/bench_print_pdf" 30
