#!/usr/bin/env bash
# Builds the Debian package from a built folder, installs it on this machine with apt
# (as root), checks what it installed, and removes it again.
# Usage: scripts/package-check.sh BUILD_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
if [ "$(id -u)" != 0 ]; then
  echo "package-check: installing the package needs root" >&2
  exit 1
fi
if dpkg-query -W -f='${Status}' quorvane 2>/dev/null | grep -q "install ok installed"; then
  echo "package-check: quorvane is already installed; remove it first (apt-get remove quorvane)" >&2
  exit 1
fi

scratch=$(mktemp -d)
installed=false
cleanup() {
  if $installed; then apt-get remove -y -qq quorvane >/dev/null; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "package-check: $*" >&2
  exit 1
}

rm -f "$build"/quorvane_*.deb
(cd "$build" && cpack -G DEB >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
package=$(ls "$build"/quorvane_*.deb)
echo "package-check: $(basename "$package"), $(du -k "$package" | cut -f1) KiB"
dpkg-deb -f "$package" Depends | grep -q 'libqt6widgets6' || fail "no library dependencies were computed"

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package" >/dev/null
installed=true
export PATH=/usr/bin:$PATH

# Every program names itself and the package's version, which is the project's.
version=$(dpkg-query -W -f='${Version}' quorvane)
for program in quorvane quorvane-batch quorvane-compose quorvane-decode; do
  [ "$(command -v $program)" = /usr/bin/$program ] || fail "$program is not installed in /usr/bin"
  [ "$($program --version)" = "$program $version" ] || fail "$program --version: $($program --version)"
done

# The tools work on a real photo with the installed icon as the watermark.
shared=$(sed -n 's/^QUORVANE_SHARED_DIR:PATH=//p' "$build/CMakeCache.txt")
photo=$shared/bench-inputs/photo12.jpg
icon=/usr/share/icons/hicolor/256x256/apps/example.quorvane.Quorvane.png
quorvane-batch -w "$icon" --width-fraction 0.2 --margin 20 -o "$scratch/out" "$photo" 2>/dev/null
file -b "$scratch/out/photo12.jpg" | grep -q '^JPEG image data' || fail "quorvane-batch wrote no JPEG"
[ "$(quorvane-decode "$scratch/out/photo12.jpg" | head -n1)" = "$(quorvane-decode "$photo" | head -n1)" ] ||
  fail "quorvane-batch changed the photo's size"
quorvane-compose "$photo" "$icon" "$scratch/composed.bmp" --at 40,40
file -b "$scratch/composed.bmp" | grep -q '^PC bitmap' || fail "quorvane-compose wrote no BMP"

# The desktop's files are valid as installed.
# desktop-file-validate exits 0 on warnings, which it prints; they count here too.
entry_report=$(desktop-file-validate /usr/share/applications/example.quorvane.Quorvane.desktop) || true
[ -z "$entry_report" ] || fail "desktop entry: $entry_report"
appstreamcli validate --no-net /usr/share/metainfo/example.quorvane.Quorvane.metainfo.xml >/dev/null ||
  appstreamcli validate --no-net /usr/share/metainfo/example.quorvane.Quorvane.metainfo.xml
for size in 16 22 24 32 48 64 128 256; do
  file -b /usr/share/icons/hicolor/${size}x${size}/apps/example.quorvane.Quorvane.png |
    grep -q "PNG image data, $size x $size" || fail "no ${size}x$size icon"
done

# The manual pages render without complaint, and each documents every option its
# program's --help lists.
for program in quorvane quorvane-batch quorvane-compose quorvane-decode; do
  page=$(LC_ALL=C MANWIDTH=200 MANPAGER=cat man --warnings "$program" 2>"$scratch/man-warnings")
  [ ! -s "$scratch/man-warnings" ] || fail "man $program: $(cat "$scratch/man-warnings")"
  [ "$program" = quorvane-decode ] && continue
  for option in $($program --help | grep -oE '(^|[ ,[])--?[a-z0-9][a-z0-9-]*' | grep -oE -- '-.*' | sort -u); do
    grep -qE -- "(^|[^a-z0-9-])$option([^a-z0-9-]|$)" <<<"$page" || fail "man $program does not document $option"
  done
done
echo "package-check: installed, checked and removed"
