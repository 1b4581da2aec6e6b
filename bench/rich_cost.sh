#!/usr/bin/env bash
# What the toolkit pays for formatted text in a document window: per character, paragraph, run,
# run and line of a paragraph with no break opportunity, distinct size and distinct font family;
# the calibration of the formatted writer's budget. Arguments: samples (5), a part of the shapes'
# names.
source "$(dirname "$0")/common.sh"
build_bench bench_rich_cost
on_display "$bench/bench_rich_cost" "${1:-5}" "${@:2}"
