#!/usr/bin/env python3
"""Writes small crafted fuzz seeds into OUT/<target>/: inputs that claim a huge picture in a
few bytes or ask for endless work, so that every fuzz run starts by checking that the
decoders refuse them or finish them fast, plus a well-formed version page.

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
    for name, data in seeds.items():
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
