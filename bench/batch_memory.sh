#!/usr/bin/env bash
# Peak resident memory of quorvane-batch over many photos: one worker and two, on 80
# names of the 24 MP photo, beside the peak of one worker on a single photo. Memory must
# not grow with the number of files: the peak over 80 files should stay near the number
# of workers times the single photo's working set.
#   bench/batch_memory.sh [BUILD_FOLDER] [FILES]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
files=${2:-80}
inputs=${QUORVANE_BENCH_INPUTS:-../shared/bench-inputs}
batch=$(realpath "$build/tools/quorvane-batch")
photo=$(realpath "$inputs/photo24.jpg")

# Hard links beside the photo's file system cost no space; where that is refused (another
# file system, protected links), copies in memory.
work=$(mktemp -d -p "$(dirname "$(mktemp -u)")")
trap 'rm -rf "$work"' EXIT
mkdir "$work/in" "$work/one"
for i in $(seq -w 1 "$files"); do
  ln "$photo" "$work/in/photo-$i.jpg" 2> /dev/null || {
    rm -rf "$work"; work=$(mktemp -d -p /dev/shm); mkdir "$work/in" "$work/one"
    for j in $(seq -w 1 "$files"); do cp "$photo" "$work/in/photo-$j.jpg"; done
    break
  }
done
ln "$work/in/photo-$(printf "%0${#files}d" 1).jpg" "$work/one/photo.jpg"

peak_mb() {  # jobs folder
  rm -rf "$work/out"
  local kb
  kb=$(/usr/bin/time -f %M "$batch" -w "$inputs/wm.png" -o "$work/out" --zoom 500 --anchor centre -j "$1" "$2" \
         2>&1 > /dev/null | tail -1)
  [ "$(ls "$work/out" | wc -l)" -eq "$(ls "$2" | wc -l)" ] || { echo "the run over $2 did not write every file" >&2; exit 1; }
  echo $((kb / 1024))
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
one=$(peak_mb 1 "$work/one")
j1=$(peak_mb 1 "$work/in")
j2=$(peak_mb 2 "$work/in")
printf '%-28s %10s\n' run peak_MB
printf '%-28s %10d\n' "-j 1, 1 photo" "$one" "-j 1, $files photos" "$j1" "-j 2, $files photos" "$j2"
printf -- '-j 2 over %d photos is %.2f x the single photo'"'"'s peak\n' "$files" "$(echo "$j2 / $one" | bc -l)"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
