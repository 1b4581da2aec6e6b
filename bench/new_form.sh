#!/usr/bin/env bash
# New for the domestic registration form beside the same census of plain widgets.
source "$(dirname "$0")/common.sh"
build_bench bench_new_form
on_display "$bench/bench_new_form" 40
