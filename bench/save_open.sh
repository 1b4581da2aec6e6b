#!/usr/bin/env bash
# Save and Open of a filled form beside writing the same bytes safely.
source "$(dirname "$0")/common.sh"
build_bench bench_save_open
cd "$root/build-bench"   # temporary files on the project's disk, not tmpfs
QT_QPA_PLATFORM=offscreen "$bench/bench_save_open" 200
