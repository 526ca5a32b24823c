#!/usr/bin/env bash
# The window's folder run against quorvane-batch with the same settings, on 20 hard links
# to each shared photo: files per second of each and the worst delay of a 10 ms timer on
# the window's thread (off screen). The toolkit's chatter goes to a log, shown on failure.
#   bench/folder_window_bench.sh [BUILD_FOLDER] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
rounds=${2:-3}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$build/bench/folder_window_bench" "$(realpath "$build/tools/quorvane-batch")" "$rounds" 2> "$log" ||
  { cat "$log" >&2; exit 1; }
