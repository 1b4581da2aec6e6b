#!/usr/bin/env bash
# Printing a filled form to PDF beside the same text runs and lines drawn plainly.
source "$(dirname "$0")/common.sh"
build_bench bench_print_pdf
cd "$root/build-bench"
QT_QPA_PLATFORM=offscreen "$bench/bench_print_pdf" 30
