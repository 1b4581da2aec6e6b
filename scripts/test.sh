#!/usr/bin/env bash
# Installs what is missing, builds Quorvane with its tests under AddressSanitizer
# and UndefinedBehaviorSanitizer and runs the whole suite there, then fuzzes the
# filing reader for a bounded time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

echo "== The test suite, under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build-tests" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$root/build-tests" -j "$jobs"
# Leaks are not failures here: Qt and fontconfig keep caches until the process ends.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$root/build-tests" && ctest --output-on-failure -j "$jobs")

echo "== Fuzzing the filing reader (bounded)"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DQV_FUZZ=ON -DQV_BUILD_TESTS=OFF \
  -DQV_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer" >/dev/null
cmake --build "$root/build-fuzz" -j "$jobs"
fuzz="$root/build-fuzz/fuzz_filing_reader"
corpus="$(mktemp -d)"
large="$(mktemp -d)"
trap 'rm -rf "$corpus" "$large"' EXIT
# The hostile shapes of the corpus, each whole, each within a second; and the
# largest file read (16 MiB less a byte) of line breaks only, made here rather
# than kept: LF, CR, CR LF and CR CR CR LF.
size=$((16 * 1024 * 1024 - 1))
head -c "$size" /dev/zero | tr '\0' '\n' >"$large/hostile_breaks_lf_16m.xml"
head -c "$size" /dev/zero | tr '\0' '\r' >"$large/hostile_breaks_cr_16m.xml"
{ yes $'\r' || true; } | head -c "$size" >"$large/hostile_breaks_crlf_16m.xml"
{ yes $'\r\r\r' || true; } | head -c "$size" >"$large/hostile_breaks_crcrcrlf_16m.xml"
"$fuzz" -timeout=1 -rss_limit_mb=4096 "$root"/tests/fuzz/corpus/hostile_*.xml "$large"/hostile_*.xml 2>&1 | tail -n 1
cp "$root"/tests/fuzz/corpus/* "$corpus/"
"$fuzz" -max_total_time="${QV_FUZZ_SECONDS:-20}" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
  -print_final_stats=1 "$corpus" 2>&1 | tail -n 3
