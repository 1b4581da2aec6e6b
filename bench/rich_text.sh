#!/usr/bin/env bash
# HTML (by ctrl+v) and RTF carried as text (by the toolbar) pasted into the document window beside
# their text pasted plainly the same way, shape by shape. An argument limits it to the shapes whose
# names hold it.
source "$(dirname "$0")/common.sh"
build_bench bench_rich_text
on_display "$bench/bench_rich_text" 20 "$@"
