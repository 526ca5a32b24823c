#!/usr/bin/env python3
"""Writes small crafted fuzz seeds into OUT/<target>/: inputs that claim a huge picture in a
few bytes or ask for endless work, so that every fuzz run starts by checking that the
decoders refuse them or finish them fast, a well-formed version page, EXIF blocks of the
kinds cameras write (orientation, maker's notes with a preview, a thumbnail, GPS), a JPEG
carrying one, and argument lists and preset lines for the command-line readers.

Usage: make_seeds.py OUT CORPUS_DIR"""

import os
import struct
import sys
import zlib


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, idat, end=True):
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    out = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) + png_chunk(b"IDAT", idat)
    return out + (png_chunk(b"IEND", b"") if end else b"")


def gif_clear_codes(side, codes):
    """A GIF whose only frame claims side x side pixels and whose LZW data is nothing but
    clear codes: much work per byte for a careless decoder, and no pixel."""
    screen = b"GIF89a" + struct.pack("<HHBBB", side, side, 0xF7, 0, 0) + bytes(256 * 3)
    frame = b"," + struct.pack("<HHHHB", 0, 0, side, side, 0) + b"\x08"
    bits, count, data = 0, 0, bytearray()
    for _ in range(codes):  # code 256 (clear) at 9 bits, packed from the low bit
        bits |= 256 << count
        count += 9
        while count >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
    return screen + frame + blocks + b"\x00;"


def bmp_rle8(width, height, data):
    palette = bytes(256 * 4)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(data), 0, 0, 256, 0)
    return header + info + palette + data


def jpeg_many_scans(progressive, side, copies):
    """A small progressive file made to claim side x side pixels, with its last scan
    repeated: each scan is a few bytes but makes libjpeg walk every block again."""
    sof = progressive.index(b"\xff\xc2")
    progressive = progressive[:sof + 5] + struct.pack(">HH", side, side) + progressive[sof + 9:]
    last_scan = progressive.rindex(b"\xff\xda")
    end = progressive.rindex(b"\xff\xd9")
    return progressive[:end] + progressive[last_scan:end] * copies + b"\xff\xd9"


def version_page():
    gbk = lambda text: text.encode("gbk")
    return (b"<html><body><p>" + gbk("////开始") + b"</p><p>" + gbk("最新版=") + b"1.1</p><p>" +
            gbk("下载地址=") + b"https://example.org/q.zip</p><p>" + gbk("下载方式=") + gbk("下载文件") +
            b"</p><p>" + gbk("////结束") + b"</p></body></html>")


def tiff(big_endian, directories):
    """A TIFF structure of directories [(kind, [(tag, type, count, value bytes)])], laid out
    one after the other, each followed by its values. The main directory (first) points at
    "exif" and "gps" through tags 0x8769 and 0x8825, and at "thumbnail" as its next one; a
    value longer than 4 bytes, or of tag 0x0201 (the thumbnail's data), is laid after its
    directory and the entry points at it."""
    order = ">" if big_endian else "<"
    out = bytearray((b"MM" if big_endian else b"II") + struct.pack(order + "HI", 42, 8))
    at, pointers, main_next = {}, [], None
    for kind, entries in directories:
        at[kind] = len(out)
        out += struct.pack(order + "H", len(entries))
        values = []
        for tag, type_, count, value in entries:
            out += struct.pack(order + "HHI", tag, type_, count)
            if tag in (0x8769, 0x8825):
                pointers.append((len(out), "exif" if tag == 0x8769 else "gps"))
                out += bytes(4)
            elif len(value) > 4 or tag == 0x0201:
                values.append((len(out), value))
                out += bytes(4)
            else:
                out += value + bytes(4 - len(value))
        if kind == "main":
            main_next = len(out)
        out += bytes(4)
        for field, value in values:
            struct.pack_into(order + "I", out, field, len(out))
            out += value + (b"\0" if len(value) % 2 else b"")
    for field, kind in pointers:
        struct.pack_into(order + "I", out, field, at[kind])
    if "thumbnail" in at:
        struct.pack_into(order + "I", out, main_next, at["thumbnail"])
    return bytes(out)


def camera_exif(big_endian, orientation, with_gps=True):
    """What a camera writes: orientation, make, an Exif directory with a maker's note that
    holds a preview, a GPS directory and a thumbnail."""
    order = ">" if big_endian else "<"
    short = lambda v: struct.pack(order + "H", v)
    preview = b"\xff\xd8" + bytes(range(256)) * 2 + b"\xff\xd9"
    main = [(0x010F, 2, 8, b"Quorvan\0"), (0x0112, 3, 1, short(orientation)), (0x8769, 4, 1, b"")]
    if with_gps:
        main.append((0x8825, 4, 1, b""))
    directories = [("main", main),
                   ("exif", [(0x9003, 2, 20, b"2024:05:01 10:00:00\0"), (0x927C, 7, len(preview), preview),
                             (0xA002, 3, 1, short(640)), (0xA003, 3, 1, short(480))]),
                   ("thumbnail", [(0x0103, 3, 1, short(6)), (0x0201, 4, 1, b"\xff\xd8thumbnail\xff\xd9"),
                                  (0x0202, 4, 1, struct.pack(order + "I", 13))])]
    if with_gps:
        directories.insert(2, ("gps", [(0x0002, 5, 3, bytes(range(24)))]))
    return tiff(big_endian, directories)


def with_app1(jpeg, payload):
    return jpeg[:2] + b"\xff\xe1" + struct.pack(">H", len(payload) + 2) + payload + jpeg[2:]


def main():
    out, corpus = sys.argv[1], sys.argv[2]
    row = b"\x00" + bytes(30000 * 4)
    seeds = {
        "png/huge-zlib-bomb.png": png(30000, 3000, zlib.compress(row * 200, 9), end=False),
        "png/huge-header-only.png": png(32767, 3000, b""),
        "gif/huge-clear-codes.gif": gif_clear_codes(10000, 20000),
        "bmp/rle8-endless-deltas.bmp": bmp_rle8(10000, 10000, b"\x00\x02\x00\x00" * 4000 + b"\x00\x02\xff\xff" * 100),
        "version_page/page.html": version_page(),
    }
    progressive = os.path.join(corpus, "jpeg/jpeg-decoder/progressive-missing-ac.jpg")
    if os.path.exists(progressive):
        with open(progressive, "rb") as f:
            seeds["jpeg/many-scans.jpg"] = jpeg_many_scans(f.read(), 8000, 3000)
    for big_endian in (False, True):
        for orientation in (1, 6):
            block = camera_exif(big_endian, orientation)
            # The fuzzer's first byte chooses GPS kept (1) and pixels stored as the input's (2).
            seeds[f"exif_rewrite/camera-{'mm' if big_endian else 'ii'}-{orientation}.bin"] = b"\x02" + block
    small = os.path.join(corpus, "jpeg/pillow/hopper.jpg")
    if os.path.exists(small):
        with open(small, "rb") as f:
            seeds["kept_blocks/orientation-6-camera-exif.jpg"] = with_app1(f.read(), b"Exif\0\0" + camera_exif(False, 6))
    argument_lists = [
        ["-w", "mark.png", "-o", "out", "--anchor", "bottom-right", "--margin", "2.5%", "in.jpg"],
        ["-w", "mark.png", "-o", "out", "--at", "-5,7", "--zoom", "500", "--angle", "30", "--tile", "--gap", "10"],
        ["--text", "x", "--max-side", "800", "--square", "--max-kb", "300", "--format", "jpeg", "--quality", "90"],
        ["--preset", "shop", "--files-from", "-", "-0", "--report", "-", "--overwrite", "-j", "2", "--", "-x"],
        ["photo.jpg", "mark.png", "out.bmp", "--transparency", "30", "--zoom", "800", "--at", "1,2"],
    ]
    for i, arguments in enumerate(argument_lists):
        seeds[f"options/arguments-{i}.bin"] = b"\0".join(a.encode() for a in arguments)
    seeds["preset/every-key.preset"] = (b"# a shop\nwatermark = mark.png\ntransparency = 40\nzoom = 700\n"
                                        b"anchor = top-left\nmargin = 20,1.5%\nangle = 15\ntile = true\ngap = 3%\n"
                                        b"format = jpeg\nquality = 85\nmax-kb = 500\nmax-side = 1200\n"
                                        b"square = false\nclean-copy = true\nkeep-gps = false\n")
    for name, data in seeds.items():
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
