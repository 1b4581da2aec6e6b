#!/usr/bin/env bash
# Installs what is missing, builds Quorvane with its tests and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-tests" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-tests" -j "$(nproc)"
cd "$root/build-tests"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
