#!/usr/bin/env bash
# Configures and builds one build folder. Usage: scripts/build.sh FOLDER BUILD_TYPE [cmake options...]
# Compiles through ccache where it is installed, which makes rebuilds of a second
# folder (the sanitizer build, a clean clone) much cheaper; it is optional.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1 type=$2
shift 2
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" "$@" >/dev/null
cmake --build "$folder" --parallel "$(nproc)"
