#!/usr/bin/env bash
# A paste by ctrl+v and a typed key in a form's box beside a bare text editor given the same.
source "$(dirname "$0")/common.sh"
build_bench bench_text_entry
on_display "$bench/bench_text_entry" 20
