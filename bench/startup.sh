#!/usr/bin/env bash
# Start-up: Quorvane's main window shown and painted, beside a minimal Qt program.
source "$(dirname "$0")/common.sh"
build_bench bench_startup_quorvane bench_startup_minimal
on_display python3 "$root/bench/run.py" 60 quorvane "$bench/bench_startup_quorvane" minimal "$bench/bench_startup_minimal"
