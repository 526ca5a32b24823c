#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3 xz-utils
  libpng-dev zlib1g-dev libjpeg62-turbo-dev libgif-dev libfftw3-dev libcurl4-openssl-dev ca-certificates
  libheif-dev libwebp-dev libheif-examples webp
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev libgl-dev qt6-translations-l10n
  fonts-noto-cjk fonts-arphic-uming fonts-dejavu-core
  xvfb xauth openbox imagemagick libvips-tools xdotool bc time
  clang libclang-rt-14-dev llvm
  dpkg-dev desktop-file-utils appstream man-db file
  dosfstools exfatprogs exfat-fuse fusefat
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
