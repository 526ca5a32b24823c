#!/usr/bin/env bash
# Memory the editor holds above its baseline while a photo is shown and at the peak of a
# save, as multiples of the decoded photo (width x height x 4), for the 12 and 24 MP photos.
# Usage: bench/editor_memory.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build/release}
inputs=$(dirname "$0")/../../shared/bench-inputs
for photo in photo12.jpg photo24.jpg; do
  "$build/bench/editor_bench" --memory "$inputs/$photo" "${TMPDIR:-/tmp}"
done
