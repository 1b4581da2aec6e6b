#!/usr/bin/env bash
# The Print command to a PDF file beside the same runs drawn plainly and the same bytes written.
source "$(dirname "$0")/common.sh"
build_bench bench_print_pdf
cd "$root/build-bench"   # files on the project's disk, not tmpfs
QT_QPA_PLATFORM=offscreen "$bench/bench_print_pdf" 30
