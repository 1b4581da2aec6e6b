#!/usr/bin/env bash
# Start-up: Quorvane's main window shown and painted, beside a minimal Qt program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build-bench" --target bench_startup_quorvane bench_startup_minimal
b="$root/build-bench/bench"
cmd=(python3 "$root/bench/run.py" 60 quorvane "$b/bench_startup_quorvane" minimal "$b/bench_startup_minimal")
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1600x1000x24" "${cmd[@]}"
else
  "${cmd[@]}"
fi
