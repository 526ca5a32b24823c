#!/usr/bin/env bash
# Phone formats against the reference tools, in one run:
#  - a 12 MP HEIC written as phones write it (a grid of 512x512 HEVC tiles, made once by
#    bench/make_phone_grid.py from the 12 MP benchmark photo) to a marked JPEG with
#    quorvane-batch, against heif-convert writing the unmarked JPEG at the same quality;
#  - the 12 MP photo (as PNG) to a marked WebP with quorvane-batch, against cwebp at the
#    same quality and method (4, both programs' default) on the same pixels;
#  - the peak memory of each, and the HEIC run's against the decoded photo's size.
# Each figure is the median of RUNS (default 5) runs taken in turn.
#   bench/phone_formats_bench.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-5}
inputs=${QUORVANE_BENCH_INPUTS:-../shared/bench-inputs}
batch=$(realpath "$build/tools/quorvane-batch")
source bench/timing.sh

cache=$build/bench-inputs
mkdir -p "$cache"
[ -f "$cache/photo12.heic" ] || python3 bench/make_phone_grid.py "$inputs/photo12.jpg" "$cache/photo12.heic" 90
[ -f "$cache/photo12.png" ] || convert "$inputs/photo12.jpg" "$cache/photo12.png"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seconds (wall) and peak resident KB of one command, as "S KB".
measure() {
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" > /dev/null 2>&1
  cat "$work/time"
}
mark=(-w "$inputs/wm.png" --zoom 500 --anchor centre -j 1 --overwrite)

: > "$work/heic_ours"; : > "$work/heic_ref"; : > "$work/webp_ours"; : > "$work/webp_ref"
for _ in $(seq "$runs"); do
  measure "$batch" "${mark[@]}" -q 90 --format jpeg -o "$work/out" "$cache/photo12.heic" >> "$work/heic_ours"
  measure heif-convert -q 90 "$cache/photo12.heic" "$work/ref.jpg" >> "$work/heic_ref"
  measure "$batch" "${mark[@]}" -q 90 --format webp -o "$work/out" "$cache/photo12.png" >> "$work/webp_ours"
  measure cwebp -quiet -q 90 -m 4 "$cache/photo12.png" -o "$work/ref.webp" >> "$work/webp_ref"
done
med() { cut -d' ' -f"$2" "$work/$1" | median; }

read -r width height < <(identify -format '%w %h\n' "$cache/photo12.heic" 2>/dev/null || echo "4000 3000")
decoded_mb=$(echo "$width * $height * 4 / 1048576" | bc -l)
echo "load: $(cut -d' ' -f1-3 /proc/loadavg), $runs runs each, medians"
printf '%-44s %8s %9s\n' run seconds peak_MB
for row in "heic_ours:quorvane-batch HEIC -> marked JPEG q90" "heic_ref:heif-convert HEIC -> JPEG q90" \
           "webp_ours:quorvane-batch PNG -> marked WebP q90" "webp_ref:cwebp PNG -> WebP q90 m4"; do
  printf '%-44s %8.2f %9.0f\n' "${row#*:}" "$(med "${row%%:*}" 1)" "$(echo "$(med "${row%%:*}" 2) / 1024" | bc -l)"
done
printf 'HEIC: %.2f x heif-convert time (goal at most 0.8)\n' "$(echo "$(med heic_ours 1) / $(med heic_ref 1)" | bc -l)"
printf 'WebP: %.2f x cwebp time (goal at most 1.1)\n' "$(echo "$(med webp_ours 1) / $(med webp_ref 1)" | bc -l)"
printf 'HEIC peak: %.2f x the decoded photo (%.0f MB; goal at most 2.5)\n' \
  "$(echo "$(med heic_ours 2) / 1024 / $decoded_mb" | bc -l)" "$decoded_mb"
