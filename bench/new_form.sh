#!/usr/bin/env bash
# New for the domestic registration form beside the same census of plain widgets.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build-bench" --target bench_new_form
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1600x1000x24" "$root/build-bench/bench/bench_new_form" 40
else
  "$root/build-bench/bench/bench_new_form" 40
fi
