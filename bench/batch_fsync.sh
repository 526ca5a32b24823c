#!/usr/bin/env bash
# What flushing every output to disk before its rename costs the batch program: files per
# second over 20 names of each benchmark photo, written to a folder on disk, as it ships
# and with its flushes made to return at once (a preloaded fsync that does nothing). The
# two take turns in every round, so a busy machine slows them alike; medians are reported.
#   bench/batch_fsync.sh [BUILD_FOLDER] [ROUNDS] [OUTPUT_PARENT]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
rounds=${2:-5}
parent=${3:-${TMPDIR:-/tmp}}   # a disk-backed folder: on tmpfs a flush costs nothing
inputs=${QUORVANE_BENCH_INPUTS:-../shared/bench-inputs}
batch=$(realpath "$build/tools/quorvane-batch")
shim=$(realpath "$build/bench/libfsync_skipped.so")
work=$(mktemp -d -p "$parent")
trap 'rm -rf "$work"' EXIT
echo "output on: $(df --output=source,fstype "$work" | tail -1); load before: $(cut -d' ' -f1-3 /proc/loadavg)"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
now() { date +%s.%N; }

printf '%-8s %-10s %10s %10s\n' photo flush seconds files/s
for photo in photo12 photo24; do
  mkdir -p "$work/$photo"
  for i in $(seq -w 1 20); do
    ln "$inputs/$photo.jpg" "$work/$photo/$i.jpg" 2> /dev/null || cp "$inputs/$photo.jpg" "$work/$photo/$i.jpg"
  done
  : > "$work/on"; : > "$work/off"
  for ((r = 0; r < rounds; r++)); do
    for mode in on off; do
      rm -rf "$work/out"
      preload=""; [ "$mode" = off ] && preload=$shim
      t0=$(now)
      LD_PRELOAD=$preload "$batch" -w "$inputs/wm.png" -o "$work/out" --zoom 500 --anchor centre "$work/$photo" \
        > /dev/null 2>&1
      t1=$(now)
      echo "$t1 - $t0" | bc -l >> "$work/$mode"
    done
  done
  on=$(median < "$work/on"); off=$(median < "$work/off")
  printf '%-8s %-10s %10.2f %10.2f\n' "$photo" fsync "$on" "$(echo "20 / $on" | bc -l)"
  printf '%-8s %-10s %10.2f %10.2f\n' "$photo" skipped "$off" "$(echo "20 / $off" | bc -l)"
  printf '%-8s flushing costs %.1f ms per file, %.1f %% of the run\n' "$photo" \
    "$(echo "($on - $off) * 1000 / 20" | bc -l)" "$(echo "($on - $off) * 100 / $off" | bc -l)"
  rm -rf "$work/$photo"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
