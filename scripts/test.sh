#!/usr/bin/env bash
# Installs what is missing, builds Quorvane with its tests and runs every test:
# the filing reader under AddressSanitizer and UndefinedBehaviorSanitizer, a
# short bounded fuzzing run of it, then the whole suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

echo "== The filing reader under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" >/dev/null
cmake --build "$root/build-asan" -j "$jobs" --target tst_filing tst_rtf
"$root/build-asan/tests/tst_filing" -silent
"$root/build-asan/tests/tst_rtf" -silent

echo "== Fuzzing the filing reader (bounded)"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DQV_FUZZ=ON -DQV_BUILD_TESTS=OFF \
  -DQV_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer" >/dev/null
cmake --build "$root/build-fuzz" -j "$jobs"
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp "$root"/tests/fuzz/corpus/* "$corpus/"
ASAN_OPTIONS=detect_leaks=0 "$root/build-fuzz/fuzz_filing_reader" -max_total_time="${QV_FUZZ_SECONDS:-20}" \
  -max_len=65536 -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 "$corpus" 2>&1 | tail -n 3

echo "== The test suite"
cmake -S "$root" -B "$root/build-tests" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-tests" -j "$jobs"
cd "$root/build-tests"
ctest --output-on-failure -j "$jobs"
