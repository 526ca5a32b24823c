#!/usr/bin/env bash
# Files per second of quorvane-batch against ImageMagick's convert and libvips' vips
# command-line tools, on folders of 20 copies of the 12 and 24 MP photos, all doing the
# same work: watermark at half its size, 50 % transparency, centred, JPEG at quality 90
# with 4:2:0 chroma (as the inputs) and standard Huffman tables (ImageMagick would
# otherwise optimise them, and vips would drop subsampling at Q 90). Every peer gets both cores: two processes at a time
# through xargs -P2, each also free to use its own threads. The tools take turns within
# each round, so a busy machine slows them alike; the median of the rounds is reported.
#   bench/batch_bench.sh [BUILD_FOLDER] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
rounds=${2:-3}
inputs=${QUORVANE_BENCH_INPUTS:-../shared/bench-inputs}
batch=$(realpath "$build/tools/quorvane-batch")
convert=/usr/bin/convert   # Debian's ImageMagick 6, called directly
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v vips > /dev/null || { echo "vips is missing: apt-get install libvips-tools" >&2; exit 1; }

wm=$inputs/wm.png
# vips gets its watermark ready once (half size, alpha halved) and reuses it for every
# photo: work the other tools repeat per file, so this only favours vips.
vips resize "$wm" "$work/wm_half.v" 0.5
vips linear "$work/wm_half.v" "$work/wm_vips.v" "1 1 1 0.5" "0 0 0 0" --uchar

# Processor seconds, beside wall time: on a machine shared with other work, wall time
# swings with their load, processor time much less.
source bench/timing.sh

run_tool() {  # tool photo-folder out-folder
  local tool=$1 in=$2 out=$3
  case $tool in
    batch-2) "$batch" -w "$wm" -o "$out" --zoom 500 -t 50 -q 90 --anchor centre -j 2 "$in" > /dev/null 2>&1 ;;
    batch-1) "$batch" -w "$wm" -o "$out" --zoom 500 -t 50 -q 90 --anchor centre -j 1 "$in" > /dev/null 2>&1 ;;
    magick)
      ls "$in" | xargs -P2 -I{} "$convert" "$in/{}" \( "$wm" -resize 50% -channel A -evaluate multiply 0.5 +channel \) \
        -gravity center -composite -sampling-factor 2x2 -define jpeg:optimize-coding=false -quality 90 "$out/{}" ;;
    vips)
      local x y
      read -r x y < "$in/.centre"
      ls "$in" | xargs -P2 -I{} vips composite2 "$in/{}" "$work/wm_vips.v" "$out/{}[Q=90,subsample-mode=on]" over --x "$x" --y "$y" ;;
  esac
}

tools=(batch-2 batch-1 magick vips)
printf '%-8s %-8s %10s %10s %14s\n' photo tool seconds files/s cpu_s/file
for photo in photo12 photo24; do
  in=$work/$photo
  mkdir -p "$in"
  for i in $(seq -w 1 20); do cp "$inputs/$photo.jpg" "$in/$photo-$i.jpg"; done
  w=$(vipsheader -f width "$inputs/$photo.jpg"); h=$(vipsheader -f height "$inputs/$photo.jpg")
  echo "$(( (w - 300) / 2 )) $(( (h - 300) / 2 ))" > "$in/.centre"
  for tool in "${tools[@]}"; do : > "$work/$photo.$tool.times"; : > "$work/$photo.$tool.cpu"; done
  for ((r = 0; r < rounds; r++)); do
    for tool in "${tools[@]}"; do
      out=$work/out-$tool
      rm -rf "$out"; mkdir -p "$out"
      child_cpu; c0=$cpu; t0=$(now); run_tool "$tool" "$in" "$out"; t1=$(now); child_cpu; c1=$cpu
      [ "$(ls "$out" | wc -l)" -eq 20 ] || { echo "$tool wrote $(ls "$out" | wc -l) files, not 20" >&2; exit 1; }
      echo "$t1 - $t0" | bc -l >> "$work/$photo.$tool.times"
      echo "($c1 - $c0) / 20" | bc -l >> "$work/$photo.$tool.cpu"
    done
  done
  for tool in "${tools[@]}"; do
    s=$(median < "$work/$photo.$tool.times")
    printf '%-8s %-8s %10.2f %10.2f %14.3f\n' "$photo" "$tool" "$s" "$(echo "20 / $s" | bc -l)" \
      "$(median < "$work/$photo.$tool.cpu")"
    echo "$s" > "$work/$photo.$tool.median"
    median < "$work/$photo.$tool.cpu" > "$work/$photo.$tool.cpumedian"
  done
  b2=$(cat "$work/$photo.batch-2.median"); b1=$(cat "$work/$photo.batch-1.median")
  m=$(cat "$work/$photo.magick.median"); v=$(cat "$work/$photo.vips.median")
  best=$(echo "if ($m < $v) $m else $v" | bc -l)
  cb=$(cat "$work/$photo.batch-2.cpumedian"); cm=$(cat "$work/$photo.magick.cpumedian")
  cv=$(cat "$work/$photo.vips.cpumedian")
  cbest=$(echo "if ($cm < $cv) $cm else $cv" | bc -l)
  printf '%-8s files/s, batch-2 vs faster peer: %.2f x; batch-2 vs batch-1: %.2f x; cpu per file, leaner peer vs batch-2: %.2f x\n' \
    "$photo" "$(echo "$best / $b2" | bc -l)" "$(echo "$b1 / $b2" | bc -l)" "$(echo "$cbest / $cb" | bc -l)"
  rm -rf "$in"
done
