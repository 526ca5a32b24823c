#!/usr/bin/env bash
# 200 cycles of load photo, load watermark, drag, save on the 12-megapixel photo in one
# editor process, printing its resident memory every 20 cycles. Fails when the memory
# keeps growing after the first 20 cycles.
#   bench/soak.sh [BUILD_FOLDER] [CYCLES]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
cycles=${2:-200}
inputs=${QUORVANE_BENCH_INPUTS:-../shared/bench-inputs}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Each save shows its success message on stderr; only other messages are worth seeing.
"$build/bench/editor_bench" --soak "$inputs/photo12.jpg" "$inputs/wm.png" "$out" "$cycles" 2> >(grep -v '保持成功' >&2)
