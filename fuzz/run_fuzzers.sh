#!/usr/bin/env bash
# Builds the fuzz targets (clang, build/fuzz) and runs each named one for N seconds.
# Usage: fuzz/run_fuzzers.sh [--seconds N] [--timeout S] TARGET...
#   TARGET: png jpeg gif bmp heif webp sniff version_page kept_blocks bits_copy exif_rewrite jpeg_metadata
#   reduced_decode preset options, or all. Default: 60 seconds each.
# Seeds: the shared decoder corpus (read in place, never copied), the crafted inputs of
# fuzz/make_seeds.py, and the regression inputs kept under tests/regression-inputs/.
# Every input must finish within the timeout (2 s) and 1 GB. Findings land in
# build/fuzz/findings/TARGET/, the log in build/fuzz/logs/TARGET.log; the script exits
# non-zero when any target found something. The corpus each run grows is kept in
# build/fuzz/corpus/TARGET, so a later run goes on from there.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=60
timeout=2
targets=()
all=(png jpeg gif bmp heif webp sniff version_page kept_blocks bits_copy exif_rewrite jpeg_metadata reduced_decode preset options)
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --timeout) timeout=$2; shift 2 ;;
    all) targets+=("${all[@]}"); shift ;;
    *) [[ " ${all[*]} " == *" $1 "* ]] || { echo "unknown argument: $1" >&2; exit 2; }
       targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || { echo "usage: $0 [--seconds N] [--timeout S] TARGET... (${all[*]} all)" >&2; exit 2; }

build=$root/build/fuzz
shared=${QUORVANE_SHARED_DIR:-$root/../shared}
corpus=$shared/corpus
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_FUZZ=ON "${launcher[@]}" \
    -DQUORVANE_WITH_QT=OFF -DQUORVANE_BUILD_TESTS=OFF -DQUORVANE_BUILD_BENCH=OFF \
    -DQUORVANE_SHARED_DIR="$shared" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null
python3 "$root/fuzz/make_seeds.py" "$build/seeds" "$corpus"
# The phone formats are seeded with the test fixtures (made by heif-enc and cwebp).
mkdir -p "$build/seeds/heif" "$build/seeds/webp"
cp "$root"/tests/picture/phone-fixtures/*.heic "$root"/tests/picture/phone-fixtures/*.avif "$build/seeds/heif/"
cp "$root"/tests/picture/phone-fixtures/*.webp "$build/seeds/webp/"

seed_dirs() {  # the folders that seed one target
  case $1 in
    png|jpeg|gif|bmp) echo "$corpus/$1" "$build/seeds/$1" ;;
    sniff) echo "$corpus/png" "$corpus/jpeg" "$corpus/gif" "$corpus/bmp" "$build/seeds/png" "$build/seeds/jpeg" \
             "$build/seeds/gif" "$build/seeds/bmp" "$root/tests/regression-inputs/png" \
             "$root/tests/regression-inputs/jpeg" "$root/tests/regression-inputs/gif" \
             "$root/tests/regression-inputs/bmp" ;;
    heif|webp) echo "$build/seeds/$1" ;;
    version_page) echo "$build/seeds/version_page" ;;
    kept_blocks|bits_copy|jpeg_metadata|reduced_decode)
      echo "$corpus/jpeg" "$build/seeds/jpeg" "$build/seeds/kept_blocks" "$root/tests/regression-inputs/jpeg" \
           "$root/tests/regression-inputs/kept_blocks" ;;
    exif_rewrite) echo "$build/seeds/exif_rewrite" ;;
    preset) echo "$root/presets" "$build/seeds/preset" ;;
    options) echo "$build/seeds/options" ;;
  esac
  echo "$root/tests/regression-inputs/$1"
}

failed=0
printf '%-15s %8s %12s %9s %s\n' target seconds executions findings status
for target in "${targets[@]}"; do
  work=$build/corpus/$target findings=$build/findings/$target log=$build/logs/$target.log
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  dirs=()
  for d in $(seed_dirs "$target"); do [ -d "$d" ] && dirs+=("$d"); done
  options=(-max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=1024 -malloc_limit_mb=1024
           -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/")
  [ "$target" = version_page ] && options+=(-dict="$root/fuzz/version_page.dict" -max_len=4096)
  # A phone photo's decode goes through libheif's threads or decodes up to the pixel
  # limit from a few bytes of WebP: legitimately slower than 2 s under the sanitizers on
  # a busy machine, so these targets get 10 s (a tile count that would take minutes
  # still shows).
  case $target in heif|webp) [ "$timeout" -lt 10 ] && options+=(-timeout=10) ;; esac
  # Slow units are reported, not failures: only crashes, leaks, timeouts and memory overruns count.
  count_findings() { ls "$findings" | grep -cE '^(crash|leak|timeout|oom)-' || true; }
  before=$(count_findings)
  status=ok
  start=$(date +%s)
  LSAN_OPTIONS="suppressions=$root/fuzz/library_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    "$build/fuzz/fuzz_$target" "${options[@]}" "$work" "${dirs[@]}" >"$log" 2>&1 || status=FAILED
  elapsed=$(( $(date +%s) - start ))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  found=$(( $(count_findings) - before ))
  [ "$found" -gt 0 ] && status=FAILED
  [ "$status" = ok ] || failed=1
  printf '%-15s %8s %12s %9s %s\n' "$target" "$elapsed" "${runs:-?}" "$found" "$status"
  if [ "$status" != ok ]; then
    grep -m3 -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" | sed 's/^/    /' || true
  fi
done
exit $failed
