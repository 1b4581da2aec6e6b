#!/usr/bin/env bash
# Installs what is missing, builds Quorvane with its tests under AddressSanitizer
# and UndefinedBehaviorSanitizer and runs the whole suite there, then reads the
# hostile files with the filing reader and fuzzes it for a bounded time.
#
# No step's outcome depends on how busy the machine is: each bound only
# catches a hang (a minute for an input that takes under a second). The
# reader's linear time and small memory are checked by tst_filing, which
# watches the heap; its speed is the benchmarks' business (bench/).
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

echo "== The filing reader on hostile files, then fuzzed (bounded)"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DQV_FUZZ=ON -DQV_BUILD_TESTS=OFF \
  -DQV_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer" >/dev/null
cmake --build "$root/build-fuzz" -j "$jobs"
fuzz="$root/build-fuzz/fuzz_filing_reader"
# The logs, and what libFuzzer keeps of an input that failed, stay for a look.
logs="$root/build-fuzz/logs"
artifacts="$root/build-fuzz/artifacts"
rm -rf "$logs" "$artifacts"
mkdir -p "$logs" "$artifacts"
corpus="$(mktemp -d)"
large="$(mktemp -d)"
trap 'rm -rf "$corpus" "$large"' EXIT

# Runs a step with its output in a log. A step that passes shows the lines
# of its log that match the given pattern; one that fails shows the whole log
# and the input it was reading when it stopped.
step() {
  local name="$1" log="$2" summary="$3"
  shift 3
  local status=0
  "$@" >"$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    grep -E "$summary" "$log" || true
    return 0
  fi
  echo "== $name FAILED with status $status; its whole log ($log):"
  cat "$log"
  local input
  input="$(grep '^Running: ' "$log" | tail -n 1 | cut -d' ' -f2-)"
  if [ -n "$input" ] && ! grep -qF "Executed $input in" "$log"; then
    echo "== The input it stopped on: $input"
  fi
  if [ -n "$(ls -A "$artifacts")" ]; then
    echo "== What libFuzzer kept of it: $(ls -d "$artifacts"/*)"
  fi
  exit "$status"
}

# The hostile shapes of the corpus, and the largest file read (16 MiB less a
# byte) of line breaks only, made here rather than kept: LF, CR, CR LF and
# CR CR CR LF. Each is read to its end with no crash and no error of the
# sanitizers; a minute each catches a hang (the slowest takes about half a
# second under the sanitizers).
size=$((16 * 1024 * 1024 - 1))
head -c "$size" /dev/zero | tr '\0' '\n' >"$large/hostile_breaks_lf_16m.xml"
head -c "$size" /dev/zero | tr '\0' '\r' >"$large/hostile_breaks_cr_16m.xml"
{ yes $'\r' || true; } | head -c "$size" >"$large/hostile_breaks_crlf_16m.xml"
{ yes $'\r\r\r' || true; } | head -c "$size" >"$large/hostile_breaks_crcrcrlf_16m.xml"
step "Reading the hostile files" "$logs/hostile.log" '^Executed ' \
  "$fuzz" -timeout=60 -rss_limit_mb=4096 -artifact_prefix="$artifacts/" \
  "$root"/tests/fuzz/corpus/hostile_*.xml "$large"/hostile_*.xml

cp "$root"/tests/fuzz/corpus/* "$corpus/"
step "Fuzzing" "$logs/fuzz.log" '^(Done |stat::)' \
  "$fuzz" -max_total_time="${QV_FUZZ_SECONDS:-20}" -max_len=65536 -timeout=60 -rss_limit_mb=4096 \
  -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus"
