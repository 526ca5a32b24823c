#!/usr/bin/env bash
# What flushing every output to disk before its rename costs the batch program: files per
# second over 20 names of each benchmark photo, written to a folder on disk, as it ships
# and with its flushes made to return at once (a preloaded fsync that does nothing), two
# workers each. The two take turns in every round, so a busy machine slows them alike;
# medians are reported.
# On a machine shared with other work those swing by more than the flushes cost, so one
# more run under strace gives the time the workers spent waiting in fsync itself.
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

source bench/timing.sh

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
      # Each run starts with nothing left to write back from the one before.
      sync
      preload=""; [ "$mode" = off ] && preload=$shim
      t0=$(now)
      LD_PRELOAD=$preload "$batch" -w "$inputs/wm.png" -o "$work/out" --zoom 500 --anchor centre -j 2 "$work/$photo" \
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
  if command -v strace > /dev/null; then
    rm -rf "$work/out"; sync
    t0=$(now)
    strace -f -e trace=fsync -T -o "$work/fsyncs" "$batch" -w "$inputs/wm.png" -o "$work/out" --zoom 500 \
      --anchor centre -j 2 "$work/$photo" > /dev/null 2>&1
    t1=$(now)
    sed -n 's/.*<\([0-9.]*\)>$/\1/p' "$work/fsyncs" | awk -v wall="$(echo "$t1 - $t0" | bc -l)" -v p="$photo" \
      '{ s += $1; n++ } END { printf "%-8s waiting in fsync: %d calls, %.1f ms each, %.1f %% of the workers'"'"' time\n",
                               p, n, s / n * 1000, s * 100 / (wall * 2) }'
  fi
  rm -rf "$work/$photo"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
