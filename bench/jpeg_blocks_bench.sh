#!/usr/bin/env bash
# quorvane-batch keeping the blocks away from the watermark against --full-reencode, on
# folders of 20 copies of the 12 and 24 MP photos: watermark at half size, 50 %
# transparency, centred or bottom-right, JPEG at the input's quality (the default). The
# two take turns within each round, so a busy machine slows them alike; the median of the
# rounds is reported, with the processor time per file (user + system), which swings far
# less than wall time when the machine is shared. Target: blocks >= 1.3 x full in files/s.
# Where the block path's time goes: build/release/bench/jpeg_blocks_bench.
#   bench/jpeg_blocks_bench.sh [BUILD_FOLDER] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
rounds=${2:-3}
inputs=${QUORVANE_BENCH_INPUTS:-../shared/bench-inputs}
batch=$(realpath "$build/tools/quorvane-batch")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source bench/timing.sh

printf '%-8s %-13s %-6s %9s %10s %12s %8s\n' photo anchor path seconds files/s cpu_ms/file speedup
for photo in photo12 photo24; do
  in=$work/$photo
  mkdir -p "$in"
  for i in $(seq -w 1 20); do cp "$inputs/$photo.jpg" "$in/$photo-$i.jpg"; done
  for anchor in centre bottom-right; do
    declare -A seconds=() cpus=()
    for round in $(seq "$rounds"); do
      for path in blocks full; do
        out=$work/out-$path
        rm -rf "$out"
        extra=()
        [ "$path" = full ] && extra=(--full-reencode)
        child_cpu; before_cpu=$cpu; start=$(now)
        "$batch" -w "$inputs/wm.png" -o "$out" --zoom 500 -t 50 --anchor "$anchor" -j 2 "${extra[@]}" "$in" > /dev/null 2>&1
        end=$(now); child_cpu
        seconds[$path]+="$(echo "$end - $start" | bc) "
        cpus[$path]+="$(echo "($cpu - $before_cpu) * 1000 / 20" | bc -l) "
      done
    done
    declare -A rate=()
    for path in blocks full; do
      s=$(echo "${seconds[$path]}" | tr ' ' '\n' | grep . | median)
      c=$(echo "${cpus[$path]}" | tr ' ' '\n' | grep . | median)
      rate[$path]=$(echo "20 / $s" | bc -l)
      speedup=""
      [ "$path" = full ] && speedup=$(printf '%.2f' "$(echo "${rate[blocks]} / ${rate[full]}" | bc -l)")
      printf '%-8s %-13s %-6s %9.2f %10.2f %12.0f %8s\n' "$photo" "$anchor" "$path" "$s" "${rate[$path]}" "$c" "$speedup"
    done
    unset seconds cpus rate
  done
done
