#!/usr/bin/env python3
"""Writes a photo as a phone writes it to HEIC: a grid of 512x512 HEVC tiles, each coded
by heif-enc, put together with the box writer of the test fixtures.
    bench/make_phone_grid.py PHOTO OUT.heic [QUALITY]"""
import importlib.util
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location(
    "make_fixtures", os.path.join(HERE, "..", "tests", "picture", "phone-fixtures", "make_fixtures.py"))
fixtures = importlib.util.module_from_spec(spec)
spec.loader.exec_module(fixtures)

TILE = 512


def main():
    photo, out = sys.argv[1], sys.argv[2]
    quality = sys.argv[3] if len(sys.argv) > 3 else "90"
    width, height = map(int, subprocess.run(["identify", "-format", "%w %h", photo], check=True,
                                            capture_output=True, text=True).stdout.split())
    columns, rows = -(-width // TILE), -(-height // TILE)
    heif = fixtures.Heif()
    tiles = []
    with tempfile.TemporaryDirectory() as tmp:
        # The photo padded to whole tiles by repeating its edges, as encoders do.
        padded = os.path.join(tmp, "padded.png")
        fixtures.run("convert", photo, "-virtual-pixel", "edge", "-set", "option:distort:viewport",
                     f"{columns * TILE}x{rows * TILE}+0+0", "-distort", "SRT", "0", "+repage", padded)
        fixtures.run("convert", padded, "-crop", f"{TILE}x{TILE}", "+repage", os.path.join(tmp, "tile-%03d.png"))
        for i in range(rows * columns):
            png, coded = os.path.join(tmp, f"tile-{i:03d}.png"), os.path.join(tmp, "tile.heic")
            fixtures.run("heif-enc", "-q", quality, png, "-o", coded)
            config, data, _ = fixtures.coded_tile(coded)
            tiles.append(heif.add(b"hvc1", data, [(config, True), (fixtures.ispe(TILE, TILE), False)], hidden=True))
    image = heif.add(b"grid", fixtures.grid_descriptor(rows, columns, width, height),
                     [(fixtures.ispe(width, height), False)], primary=True)
    heif.refs.append((b"dimg", image, tiles))
    heif.write(out)


if __name__ == "__main__":
    main()
