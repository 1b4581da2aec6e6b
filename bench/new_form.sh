#!/usr/bin/env bash
# New for every kind beside the same census of plain widgets, alone and with ten forms open.
source "$(dirname "$0")/common.sh"
build_bench bench_new_form
on_display "$bench/bench_new_form" 40
