#!/usr/bin/env bash
# Installs what the project needs, builds everything and runs every test, including the
# decoder conformance check against the shared corpus. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build/release Release
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/release --output-on-failure --timeout 600 --parallel "$(nproc)"
