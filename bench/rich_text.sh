#!/usr/bin/env bash
# HTML pasted into the document window beside its text pasted as plain text, shape by shape.
source "$(dirname "$0")/common.sh"
build_bench bench_rich_text
on_display "$bench/bench_rich_text" 20
