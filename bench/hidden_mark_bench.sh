#!/usr/bin/env bash
# The invisible mark's robustness table, quality, false alarms and speed.
# Usage: bench/hidden_mark_bench.sh BUILD_DIR WORK_DIR [BENCH_INPUTS [CORPUS]]
#   e.g. nice -n 15 bash bench/hidden_mark_bench.sh build/release /tmp/hidden-mark-bench
# Every photo of bench/hidden_mark_photos.sh is marked with its own id and number, written
# as the shop would (JPEG at quality 90, product shots as PNG), attacked by
# bench/hidden_mark_attacks.sh and read back blind. Set FALSE_ALARMS=0 to skip the
# unmarked set (1,000 crops, scales and mirrors of the shared photos and the corpus), or
# ROBUSTNESS=0 to measure only that.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd) work=$2
inputs=${3:-$here/../../shared/bench-inputs} corpus=${4:-$here/../../shared/corpus}
tool=$build/bench/hidden_mark_tool
mkdir -p "$work"
if [ "${ROBUSTNESS:-1}" != 0 ]; then
bash "$here/hidden_mark_photos.sh" "$inputs" "$work/photos"

: > "$work/quality.txt"
: > "$work/readings.txt"
n=0
for photo in "$work"/photos/*; do
  n=$((n + 1))
  name=$(basename "${photo%.*}")
  id=$(printf '%08X' $(( (n * 2654435761) & 0xFFFFFFFF )))
  number=$(( (n * 7919) % 65536 ))
  marked=$work/marked/$name.png
  mkdir -p "$work/marked"
  echo "$name $("$tool" embed "$photo" "$marked" "$id" "$number")" >> "$work/quality.txt"
  shop=$marked
  if [[ $photo == *.jpg ]]; then shop=$work/marked/$name.jpg; convert "$marked" -quality 90 "$shop"; fi
  bash "$here/hidden_mark_attacks.sh" "$shop" "$work/attacked/$name"
  for copy in "$shop" "$work/attacked/$name"/*; do
    attack=$(basename "${copy%.*}")
    [ "$copy" = "$shop" ] && attack=shop-output
    echo "$name $attack $id $number $("$tool" read "$copy" | cut -d' ' -f2-)" >> "$work/readings.txt"
  done
done

echo "== robustness: all 48 bits exact, blind ($n photos) =="
awk '{ total[$2]++; if ($5 == "found" && $6 == $3 && $7 == $4) ok[$2]++; else if ($5 == "found") wrong[$2]++;
       else miss[$2] = miss[$2] " " $1 }
     END { for (a in total) printf "%-26s %3d/%-3d %6.1f %%  wrong ids %d%s\n", a, ok[a], total[a], 100 * ok[a] / total[a], wrong[a], (miss[a] ? "  missed:" miss[a] : "") }' \
  "$work/readings.txt" | sort
echo "== quality (PSNR dB, SSIM of luminance, pure-white pixels untouched) =="
awk '{ for (i = 2; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
       printf "%-16s psnr %6.2f  ssim %.4f  white kept %s (of %s)\n", $1, v["psnr"], v["ssim"], v["white_kept"], v["white"] }' "$work/quality.txt"
echo "== speed (one core) =="
grep photo01 "$work/quality.txt" | sed 's/.*embed_s=\([0-9.]*\).*/embed of the 12 MP photo: \1 s/'
awk '$1 == "photo02" || $1 == "photo06" { for (i = 1; i <= NF; i++) if ($i ~ /^read_s=/) print "read of a 2 MP copy (" $1 " " $2 "): " substr($i, 8) " s" }' "$work/readings.txt"
fi

if [ "${FALSE_ALARMS:-1}" != 0 ]; then
  # Crops, scales and mirrors of the shared photos, of the unmarked photo set and of the
  # corpus's larger pictures.
  bash "$here/hidden_mark_photos.sh" "$inputs" "$work/photos"
  sources=("$inputs"/photo12.jpg "$inputs"/photo24.jpg "$work"/photos/*)
  while IFS= read -r f; do sources+=("$f"); done < <(find "$corpus" -type f \( -name '*.jpg' -o -name '*.png' -o -name '*.gif' -o -name '*.bmp' \) -size +20k | sort | head -60)
  echo "== false alarms =="
  "$tool" unmarked 1000 "${sources[@]}" 2>/dev/null
fi
