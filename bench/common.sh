# Sourced by the benchmark scripts: installs what is missing and builds the
# named targets in a Release build under build-bench/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="$root/build-bench/bench"

build_bench() {
  "$root/scripts/deps.sh"
  cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF >/dev/null
  cmake --build "$root/build-bench" --target "$@"
}

# Runs a command on a display: the real one, or Xvfb when there is none.
on_display() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1600x1000x24" "$@"
  else
    "$@"
  fi
}
