#!/usr/bin/env bash
# The command-line programs on a real disk that does not tell upper and lower case apart,
# as sellers copy photos from a camera's SD card: an output spelled differently from a
# photo must never replace it, and two outputs that differ only in case must never
# overwrite each other. The disk is a small image, mounted in the first way this machine
# allows: the kernel's vfat through a loop device, exFAT through FUSE on a loop device,
# or vfat through FUSE on the image file. Exits 77 (skipped) when none is possible.
# Usage: case_insensitive_disk.sh BATCH_PROGRAM COMPOSE_PROGRAM PHOTO.jpg
set -uo pipefail
batch=$1 compose=$2 photo=$3
work=$(mktemp -d)
mnt=$work/disk loop= method=
mkdir -p "$mnt"
cleanup() {
  if [ -n "$method" ]; then
    case $method in
      kernel-vfat) umount "$mnt" ;;
      *) fusermount -u "$mnt" 2>/dev/null || umount "$mnt" ;;
    esac
  fi
  [ -n "$loop" ] && losetup -d "$loop" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
skip() { echo "SKIPPED: $*" >&2; exit 77; }

image=$work/disk.img
truncate -s 32M "$image"
if command -v mkfs.vfat >/dev/null && mkfs.vfat "$image" >/dev/null 2>&1 &&
   mount -o loop "$image" "$mnt" 2>/dev/null; then
  method=kernel-vfat
elif command -v mkfs.exfat >/dev/null && command -v mount.exfat-fuse >/dev/null &&
     mkfs.exfat "$image" >/dev/null 2>&1 && loop=$(losetup -f --show "$image" 2>/dev/null) &&
     mount.exfat-fuse "$loop" "$mnt" >/dev/null 2>&1; then
  method=exfat-fuse
elif command -v fusefat >/dev/null && mkfs.vfat "$image" >/dev/null 2>&1 &&
     fusefat -o rw+ "$image" "$mnt" >/dev/null 2>&1; then
  method=fusefat
else
  skip "no case-insensitive disk can be mounted here (needs root with a loop device and" \
       "vfat, or exfat-fuse / fusefat from scripts/install-deps.sh)"
fi
touch "$mnt/Probe.TXT"
[ -e "$mnt/probe.txt" ] || skip "the mounted disk ($method) tells case apart"
rm -f "$mnt/Probe.TXT"
echo "case-insensitive disk: $method"

failed=0
check() {  # check NAME CONDITION...
  local name=$1; shift
  if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failed=1; fi
}
# A watermark: 8 x 8 opaque red, a PNG made here.
python3 - "$work/mark.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\0" + b"\xff\x00\x00\xff" * 8 for _ in range(8))
open(sys.argv[1], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 8, 8, 8, 6, 0, 0, 0)) +
                               chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PY

# A camera's upper-case name, marked into its own folder: the output's name
# (IMG_0001.jpg) reaches the photo itself.
mkdir -p "$mnt/shop"
cp "$photo" "$mnt/shop/IMG_0001.JPG"
"$batch" -w "$work/mark.png" -o "$mnt/shop" "$mnt/shop" --report "$work/one.jsonl" >"$work/one.log" 2>&1
status=$?
check "the photo is not replaced" cmp -s "$photo" "$mnt/shop/IMG_0001.JPG"
check "the run says it failed" test "$status" -ne 0
check "the failure says why" grep -q 'would replace an input file' "$work/one.jsonl"
check "only the photo is there" test "$(ls "$mnt/shop")" = IMG_0001.JPG
# Even when replacing other files is allowed.
"$batch" -w "$work/mark.png" -o "$mnt/shop" --overwrite "$mnt/shop" >/dev/null 2>&1
check "--overwrite still spares the photo" cmp -s "$photo" "$mnt/shop/IMG_0001.JPG"

# Two photos whose outputs differ only in case, into one folder.
mkdir -p "$mnt/a" "$mnt/b"
cp "$photo" "$mnt/a/photo.jpg"
cp "$photo" "$mnt/b/PHOTO.jpg"
"$batch" -w "$work/mark.png" -o "$mnt/out" -j 1 "$mnt/a/photo.jpg" "$mnt/b/PHOTO.jpg" \
  --report "$work/two.jsonl" >"$work/two.log" 2>&1
status=$?
check "two outputs in one name: exit 1" test "$status" -eq 1
check "one written" test "$(grep -c '"status":"written"' "$work/two.jsonl")" -eq 1
check "one failed, naming the other output" grep -q 'this run wrote for another photo' "$work/two.jsonl"
check "one output file" test "$(ls "$mnt/out" | wc -l)" -eq 1

# The compose tool, asked to write over its photo under another spelling.
cp "$photo" "$mnt/single.jpg"
"$compose" "$mnt/single.jpg" "$work/mark.png" "$mnt/SINGLE.JPG" --overwrite >"$work/compose.log" 2>&1
status=$?
check "compose refuses its photo as OUT" test "$status" -ne 0
check "compose leaves the photo" cmp -s "$photo" "$mnt/single.jpg"

if [ $failed -ne 0 ]; then
  for log in "$work"/*.log "$work"/*.jsonl; do echo "--- $log"; cat "$log"; done
fi
exit $failed
