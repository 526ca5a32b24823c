#!/usr/bin/env bash
# Installs what the program needs, builds it (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build/release Release
exec build/release/app/quorvane "$@"
