#!/usr/bin/env bash
# quorvane-batch laying the mark tiled over the 24 MP photo against the same job with one
# mark: the 600-pixel wm.png at --zoom 500 (300 pixels), turned 30 degrees, tiles 200
# pixels apart, 50 % transparency, written as JPEG at the input's quality. Both are encoded
# whole (tiles always are; --full-reencode makes the single mark match), so the difference
# is laying the tiles. The two take turns within each round on a folder of copies, so a busy
# machine slows them alike; the median of the rounds is reported, with the processor time
# per file (user + system), which swings far less than wall time on a shared machine.
# Target: tiled at most 1.3 x the single mark's time.
#   bench/tiled_mark_bench.sh [BUILD_FOLDER] [ROUNDS] [COPIES]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
rounds=${2:-3}
copies=${3:-4}
inputs=${QUORVANE_BENCH_INPUTS:-../shared/bench-inputs}
batch=$(realpath "$build/tools/quorvane-batch")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source bench/timing.sh

in=$work/in
mkdir -p "$in"
for i in $(seq -w 1 "$copies"); do cp "$inputs/photo24.jpg" "$in/photo24-$i.jpg"; done
common=(-w "$inputs/wm.png" --zoom 500 --angle 30 -t 50 --anchor centre --format jpeg --full-reencode -j 2)
declare -A seconds=() cpus=()
for round in $(seq "$rounds"); do
  for layout in single tiled; do
    out=$work/out-$layout
    rm -rf "$out"
    extra=()
    [ "$layout" = tiled ] && extra=(--tile --gap 200)
    child_cpu; before_cpu=$cpu; start=$(now)
    "$batch" "${common[@]}" "${extra[@]}" -o "$out" "$in" > /dev/null 2>&1
    end=$(now); child_cpu
    seconds[$layout]+="$(echo "$end - $start" | bc) "
    cpus[$layout]+="$(echo "($cpu - $before_cpu) * 1000 / $copies" | bc -l) "
  done
done

printf '%-7s %9s %12s %10s %10s\n' layout seconds cpu_ms/file time_x cpu_x
declare -A s=() c=()
for layout in single tiled; do
  s[$layout]=$(echo "${seconds[$layout]}" | tr ' ' '\n' | grep . | median)
  c[$layout]=$(echo "${cpus[$layout]}" | tr ' ' '\n' | grep . | median)
  time_x=$(printf '%.2f' "$(echo "${s[$layout]} / ${s[single]}" | bc -l)")
  cpu_x=$(printf '%.2f' "$(echo "${c[$layout]} / ${c[single]}" | bc -l)")
  printf '%-7s %9.2f %12.0f %10s %10s\n' "$layout" "${s[$layout]}" "${c[$layout]}" "$time_x" "$cpu_x"
done
