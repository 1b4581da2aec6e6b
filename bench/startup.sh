#!/usr/bin/env bash
# Start-up: Quorvane's main window shown and painted, beside a minimal Qt program
# (an empty main window), beside the same with one line of text, and beside a
# plain Qt program with the same menus, toolbar, status bar and window area.
source "$(dirname "$0")/common.sh"
build_bench bench_startup_quorvane bench_startup_minimal bench_startup_plain
on_display python3 "$root/bench/run.py" 60 quorvane "$bench/bench_startup_quorvane" minimal "$bench/bench_startup_minimal" \
  "minimal+text" "$bench/bench_startup_minimal text" plain "$bench/bench_startup_plain"
