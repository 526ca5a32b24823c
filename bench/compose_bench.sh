#!/usr/bin/env bash
# Times quorvane-compose as a whole process against its yardstick (libjpeg-turbo decode
# plus one write of the same number of bytes, bench/decode_write_baseline.cpp), in the
# same run, and measures its peak memory above the process's own baseline.
#   bench/compose_bench.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-15}
inputs=${QUORVANE_BENCH_INPUTS:-../shared/bench-inputs}
# Output in memory where possible: write-back of 100 MB files to a shared disk would swing
# both timings far more than the work being compared.
out=$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp )")
trap 'rm -rf "$out"' EXIT

compose=$build/tools/quorvane-compose
baseline=$build/bench/decode_write_baseline

# Median wall time in milliseconds of each command over $runs runs, the two commands
# taking turns so that any change in the machine's load falls on both.
source bench/timing.sh
now_ms() { date +%s%N | awk '{printf "%.3f", $1/1e6}'; }

printf '%-10s %12s %12s %7s %14s %14s %7s\n' photo compose_ms yardstick_ms ratio peak_above_MB decoded_MB ratio
for photo in photo12 photo24; do
  src=$inputs/$photo.jpg
  : > "$out/c" ; : > "$out/b"
  for ((i = 0; i < runs; i++)); do
    t0=$(now_ms); "$compose" "$src" "$inputs/wm.png" "$out/compose.bmp" --transparency 50 --at 100,100; t1=$(now_ms)
    "$baseline" "$src" "$out/baseline.bmp"; t2=$(now_ms)
    echo "$t1 - $t0" | bc >> "$out/c"
    echo "$t2 - $t1" | bc >> "$out/b"
  done
  c=$(median < "$out/c"); b=$(median < "$out/b")
  # Peak resident memory, and the same process's baseline (it stops at argument checking).
  peak=$(/usr/bin/time -f %M "$compose" "$src" "$inputs/wm.png" "$out/compose.bmp" 2>&1 >/dev/null | tail -1)
  base=$(/usr/bin/time -f %M "$compose" --help 2>&1 >/dev/null | tail -1)
  dims=$(head -c 26 "$out/compose.bmp" | od -An -tu4 -j18 -N8)
  w=$(echo $dims | cut -d' ' -f1); h=$(echo $dims | cut -d' ' -f2)
  decoded_mb=$(echo "$w * $h * 4 / 1048576" | bc -l)
  above_mb=$(echo "($peak - $base) / 1024" | bc -l)
  printf '%-10s %12.1f %12.1f %7.3f %14.1f %14.1f %7.3f\n' "$photo" "$c" "$b" "$(echo "$c / $b" | bc -l)" \
    "$above_mb" "$decoded_mb" "$(echo "$above_mb / $decoded_mb" | bc -l)"
done
