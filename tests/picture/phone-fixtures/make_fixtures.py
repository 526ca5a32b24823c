#!/usr/bin/env python3
"""Makes the HEIF, AVIF and WebP fixtures of the decoder tests and the fuzz seeds, and
their manifest for the corpus checker (check_decoder.py) with reference decodes by
heif-convert and dwebp under ref/.

heif-enc encodes the pictures; the HEIF files that need boxes heif-enc does not write
(a grid of several tiles, irot, imir, clap, broken references, hostile sizes) are put
together here from the coded tiles heif-enc made. Run from anywhere; writes beside itself.
Needs heif-enc (libheif-examples), cwebp, img2webp (webp) and ImageMagick's convert.
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


# ---------------------------------------------------------------- pictures
def png(path, width, height, pixel, depth=8, alpha=False, icc=None):
    """Writes a PNG of pixel(x, y) -> samples (RGB or RGBA, each 0..2**depth-1)."""
    channels = 4 if alpha else 3
    fmt = ">" + ("H" if depth == 16 else "B") * channels
    raw = b"".join(b"\0" + b"".join(struct.pack(fmt, *pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    ihdr = struct.pack(">IIBBBBB", width, height, depth, 6 if alpha else 2, 0, 0, 0)
    body = chunk(b"IHDR", ihdr)
    if icc is not None:
        body += chunk(b"iCCP", b"test\0\0" + zlib.compress(icc))
    body += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + body)


def quadrants(width, height):
    """Red top left, green top right, blue bottom left, white bottom right: any turn,
    mirror or misplaced tile shows."""
    def pixel(x, y):
        left, top = x < width // 2, y < height // 2
        return {(True, True): (255, 0, 0), (False, True): (0, 255, 0),
                (True, False): (0, 0, 255), (False, False): (255, 255, 255)}[(left, top)]
    return pixel


def rgb_icc_profile():
    """A display profile header for RGB data with no tags: enough to be carried along."""
    header = bytearray(132)
    struct.pack_into(">I", header, 0, len(header))
    header[4:8] = b"test"
    struct.pack_into(">I", header, 8, 0x02100000)
    header[12:16], header[16:20], header[20:24], header[36:40] = b"mntr", b"RGB ", b"XYZ ", b"acsp"
    struct.pack_into(">iii", header, 68, 0xF6D6, 0x10000, 0xD32D)  # the D50 illuminant, which libpng checks
    return bytes(header)


# ---------------------------------------------------------------- reading heif-enc's files
def boxes(data, start=0, end=None):
    end = len(data) if end is None else end
    while start + 8 <= end:
        size, kind = struct.unpack_from(">I4s", data, start)
        header = 8
        if size == 1:
            size, header = struct.unpack_from(">Q", data, start + 8)[0], 16
        elif size == 0:
            size = end - start
        yield kind, start + header, start + size
        start += size


def child(data, start, end, kind):
    for k, s, e in boxes(data, start, end):
        if k == kind:
            return s, e
    raise KeyError(kind)


def coded_tile(path):
    """The hvcC or av1C property and the coded data of the one coded image heif-enc wrote."""
    data = open(path, "rb").read()
    ms, me = child(data, 0, len(data), b"meta")
    ms += 4
    s, e = child(data, ms, me, b"iloc")
    version = data[s]
    sizes = struct.unpack_from(">H", data, s + 4)[0]
    offset_size, length_size, base_size = sizes >> 12, (sizes >> 8) & 15, (sizes >> 4) & 15
    index_size = sizes & 15 if version in (1, 2) else 0
    at = s + 6
    count = struct.unpack_from(">H", data, at)[0]
    at += 2
    def read(size):
        nonlocal at
        value = int.from_bytes(data[at:at + size], "big") if size else 0
        at += size
        return value
    extents = {}
    for _ in range(count):
        item = read(2)
        method = read(2) & 15 if version in (1, 2) else 0
        read(2)
        base = read(base_size)
        parts = []
        for _ in range(read(2)):
            read(index_size)
            offset, length = read(offset_size), read(length_size)
            parts.append((method, base + offset, length))
        extents[item] = parts
    s, e = child(data, ms, me, b"iprp")
    cs, ce = child(data, s, e, b"ipco")
    config = [data[ks - 8:ke] for k, ks, ke in boxes(data, cs, ce) if k in (b"hvcC", b"av1C")]
    ids = [i for i, parts in extents.items() if parts and parts[0][0] == 0]
    # The coded image: the largest extent in the file's data.
    item = max(ids, key=lambda i: sum(p[2] for p in extents[i]))
    coded = b"".join(data[o:o + n] for _, o, n in extents[item])
    return config[0], coded, data[8 + 4 + 4:struct.unpack_from(">I", data, 0)[0]]


# ---------------------------------------------------------------- writing HEIF
def box(kind, payload):
    return struct.pack(">I4s", 8 + len(payload), kind) + payload


def full_box(kind, version, flags, payload):
    return box(kind, struct.pack(">I", (version << 24) | flags) + payload)


def ispe(width, height):
    return full_box(b"ispe", 0, 0, struct.pack(">II", width, height))


def irot(quarters):
    return box(b"irot", bytes([quarters & 3]))


def imir(axis):
    return box(b"imir", bytes([axis & 1]))


def clap(width, height, dx=0, dy=0):
    """A crop of width x height, its centre moved by dx, dy from the picture's centre."""
    return box(b"clap", struct.pack(">IIIIiIiI", width, 1, height, 1, dx, 1, dy, 1))


def exif_item(orientation=None, extra_tags=()):
    """A HEIF Exif item: the TIFF header's offset, then a little-endian TIFF block with
    an orientation and any (tag, type, count, value) entries given."""
    entries = ([(0x0112, 3, 1, orientation)] if orientation else []) + list(extra_tags)
    tiff = b"II*\0" + struct.pack("<I", 8) + struct.pack("<H", len(entries))
    for tag, kind, count, value in sorted(entries):
        tiff += struct.pack("<HHI", tag, kind, count) + struct.pack("<HH" if kind == 3 else "<I",
                                                                     *((value, 0) if kind == 3 else (value,)))
    tiff += struct.pack("<I", 0)
    return struct.pack(">I", 6) + b"Exif\0\0" + tiff


class Heif:
    """Items, their properties and references, written as ftyp, meta and mdat."""

    def __init__(self, brands=(b"heic", b"mif1", b"heic", b"miaf")):
        self.brands = brands
        self.items = []      # (id, type, data, hidden, [(property box, essential)])
        self.refs = []       # (type, from, [to])
        self.primary = None
        self.item_count = None  # declared in iinf; the real count when None

    def add(self, kind, data, props=(), hidden=False, primary=False):
        item = len(self.items) + 1
        self.items.append((item, kind, data, hidden, list(props)))
        if primary:
            self.primary = item
        return item

    def write(self, path):
        ftyp = box(b"ftyp", self.brands[0] + struct.pack(">I", 0) + b"".join(self.brands[1:]))
        properties, associations = [], []
        for item, _, _, _, props in self.items:
            indices = []
            for prop, essential in props:
                if prop not in properties:
                    properties.append(prop)
                indices.append((properties.index(prop) + 1) | (0x80 if essential else 0))
            associations.append(struct.pack(">HB", item, len(indices)) + bytes(indices))
        ipco = box(b"ipco", b"".join(properties))
        ipma = full_box(b"ipma", 0, 0, struct.pack(">I", len(self.items)) + b"".join(associations))
        infes = b"".join(full_box(b"infe", 2, 1 if hidden else 0, struct.pack(">HH", item, 0) + kind + b"\0")
                         for item, kind, _, hidden, _ in self.items)
        count = len(self.items) if self.item_count is None else self.item_count
        iinf = full_box(b"iinf", 0, 0, struct.pack(">H", count) + infes)
        refs = b"".join(box(kind, struct.pack(">HH", source, len(to)) + b"".join(struct.pack(">H", t) for t in to))
                        for kind, source, to in self.refs)
        def meta(mdat_start):
            iloc_body = struct.pack(">BBH", 0x44, 0x00, len(self.items))
            at = mdat_start
            for item, _, data, _, _ in self.items:
                iloc_body += struct.pack(">HHHII", item, 0, 1, at, len(data))
                at += len(data)
            children = (full_box(b"hdlr", 0, 0, struct.pack(">I4s12x", 0, b"pict") + b"\0") +
                        full_box(b"pitm", 0, 0, struct.pack(">H", self.primary)) +
                        full_box(b"iloc", 0, 0, iloc_body) + iinf + box(b"iprp", ipco + ipma) +
                        (full_box(b"iref", 0, 0, refs) if refs else b""))
            return full_box(b"meta", 0, 0, children)
        start = len(ftyp) + len(meta(0)) + 8
        payload = b"".join(data for _, _, data, _, _ in self.items)
        with open(path, "wb") as out:
            out.write(ftyp + meta(start) + box(b"mdat", payload))


def with_nclx(data, primaries, transfer):
    """The file with its nclx colr box saying these primaries and transfer curve."""
    at = data.index(b"colrnclx") + 8
    return data[:at] + struct.pack(">HH", primaries, transfer) + data[at + 4:]


def grid_descriptor(rows, columns, width, height):
    return struct.pack(">BBBBHH", 0, 0, rows - 1, columns - 1, width, height)


# ---------------------------------------------------------------- the fixtures
def main():
    out = lambda name: os.path.join(HERE, name)
    with tempfile.TemporaryDirectory() as tmp:
        t = lambda name: os.path.join(tmp, name)

        # One coded 128x64 picture of four quadrants, the base of the transform table.
        png(t("q.png"), 128, 64, quadrants(128, 64))
        run("heif-enc", "-q", "95", "-p", "chroma=444", t("q.png"), "-o", t("q.heic"))
        hvcc, coded, _ = coded_tile(t("q.heic"))

        def single(path, props=(), exif=None, brands=None):
            heif = Heif(brands) if brands else Heif()
            image = heif.add(b"hvc1", coded, [(hvcc, True), (ispe(128, 64), False)] + list(props), primary=True)
            if exif is not None:
                meta = heif.add(b"Exif", exif, hidden=True)
                heif.refs.append((b"cdsc", meta, [image]))
            heif.write(path)

        single(out("plain.heic"))
        single(out("irot1.heic"), [(irot(1), True)])
        single(out("irot3.heic"), [(irot(3), True)])
        single(out("imir0.heic"), [(imir(0), True)])
        single(out("imir1.heic"), [(imir(1), True)])
        single(out("clap.heic"), [(clap(64, 32, -32, -16), True)])
        # A phone's way: the turn in irot and the same turn in the EXIF orientation.
        single(out("irot3-exif6.heic"), [(irot(3), True)], exif_item(6))
        # An older writer's way: the turn in the EXIF orientation alone.
        single(out("exif6.heic"), exif=exif_item(6))
        single(out("exif3.heic"), exif=exif_item(3))

        # A 2 x 2 grid of 64x64 tiles shown as 120x100, each tile one colour.
        grid = Heif()
        tiles = []
        for colour in ((255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)):
            png(t("tile.png"), 64, 64, lambda x, y, c=colour: c)
            run("heif-enc", "-q", "95", "-p", "chroma=444", t("tile.png"), "-o", t("tile.heic"))
            config, tile, _ = coded_tile(t("tile.heic"))
            tiles.append(grid.add(b"hvc1", tile, [(config, True), (ispe(64, 64), False)], hidden=True))
        image = grid.add(b"grid", grid_descriptor(2, 2, 120, 100), [(ispe(120, 100), False)], primary=True)
        grid.refs.append((b"dimg", image, tiles))
        grid.write(out("grid.heic"))

        # Refusals: a grid naming an item that is not there, a huge declared size, more
        # items than any phone writes.
        broken = Heif()
        tile = broken.add(b"hvc1", coded, [(hvcc, True), (ispe(128, 64), False)], hidden=True)
        image = broken.add(b"grid", grid_descriptor(1, 2, 256, 64), [(ispe(256, 64), False)], primary=True)
        broken.refs.append((b"dimg", image, [tile, 77]))
        broken.write(out("grid-missing-tile.heic"))
        huge = Heif()
        tile = huge.add(b"hvc1", coded, [(hvcc, True), (ispe(128, 64), False)], hidden=True)
        image = huge.add(b"grid", grid_descriptor(250, 250, 30000, 30000), [(ispe(30000, 30000), False)], primary=True)
        huge.refs.append((b"dimg", image, [tile] * 62500))
        huge.write(out("grid-huge.heic"))
        # A grid whose own description asks for 900 megapixels while its ispe says 256x64:
        # libheif allocates by the description.
        lying = Heif()
        tile = lying.add(b"hvc1", coded, [(hvcc, True), (ispe(128, 64), False)], hidden=True)
        image = lying.add(b"grid", grid_descriptor(1, 2, 30000, 30000), [(ispe(256, 64), False)], primary=True)
        lying.refs.append((b"dimg", image, [tile, tile]))
        lying.write(out("grid-lying-size.heic"))
        many = Heif()
        many.add(b"hvc1", coded, [(hvcc, True), (ispe(128, 64), False)], primary=True)
        for _ in range(4200):
            many.add(b"mime", b"", hidden=True)
        many.write(out("many-items.heic"))

        # What heif-enc writes itself: 10-bit, alpha, an ICC profile, EXIF from a JPEG, AVIF.
        # Lossless grey (RGB stored as it is): 10-bit 7 and 1021, 12-bit 25, which rounded
        # to 8 bits are 2, 255 and 2, where dropping the low bits gives 1, 255 and 1.
        png(t("deep.png"), 16, 16, lambda x, y: (7 << 6,) * 3 if x < 8 else (1021 << 6,) * 3, depth=16)
        run("heif-enc", "-L", "-b", "10", "-p", "chroma=444", "--matrix_coefficients=0", t("deep.png"),
            "-o", out("deep10.heic"))
        png(t("deep12.png"), 16, 16, lambda x, y: (25 << 4,) * 3, depth=16)
        run("heif-enc", "-L", "-b", "12", "-p", "chroma=444", "--matrix_coefficients=0", t("deep12.png"),
            "-o", out("deep12.heic"))
        png(t("alpha.png"), 32, 32, lambda x, y: (200, 40, 40, 255 if x < 16 else 0), alpha=True)
        run("heif-enc", "-q", "95", t("alpha.png"), "-o", out("alpha.heic"))
        run("heif-enc", "-q", "95", t("alpha.png"), "-o", out("alpha.avif"))
        run("heif-enc", "-q", "90", t("q.png"), "-o", out("plain.avif"))
        # Display P3 described by nclx alone, as Android phones and AVIF encoders write it
        # (heif-enc's own nclx options fail, so its colr box is rewritten).
        write(out("p3-nclx.avif"), with_nclx(open(out("plain.avif"), "rb").read(), primaries=12, transfer=13))

        # WebP: lossy with EXIF (orientation, GPS, a thumbnail) and an ICC profile,
        # lossless with alpha, and a two-frame animation.
        run("convert", t("q.png"), "-quality", "95", t("q.jpg"))
        run("convert", "-size", "16x12", "xc:yellow", t("thumb.jpg"))
        run("exiftool", "-q", "-overwrite_original", "-n", "-Orientation=6", "-GPSLatitude=31.2",
            "-GPSLatitudeRef=N", "-GPSLongitude=121.5", "-GPSLongitudeRef=E", "-Make=Phone",
            "-ThumbnailImage<=" + t("thumb.jpg"), "-ICC_Profile<=" + write(t("p.icc"), rgb_icc_profile()), t("q.jpg"))
        run("cwebp", "-quiet", "-q", "90", "-metadata", "exif,icc", t("q.jpg"), "-o", out("exif6-icc.webp"))
        run("heif-enc", "-q", "90", t("q.jpg"), "-o", out("exif6-gps-thumb.heic"))
        run("cwebp", "-quiet", "-lossless", "-exact", t("alpha.png"), "-o", out("alpha-lossless.webp"))
        png(t("f2.png"), 128, 64, lambda x, y: (0, 0, 0))
        run("img2webp", "-lossless", t("q.png"), t("f2.png"), "-o", out("animated.webp"))
        write_manifest(tmp)


# ---------------------------------------------------------------- the checker's manifest
REFUSED = ("grid-missing-tile.heic", "grid-huge.heic", "grid-lying-size.heic", "many-items.heic")


def reference_bgrt(path, tmp):
    """The picture as the reference tools decode it: B, G, R, t bytes and its size."""
    decoded = os.path.join(tmp, "ref.png")
    if path.endswith(".webp"):
        run("dwebp", "-quiet", path, "-o", decoded)
    else:
        run("heif-convert", path, decoded)
    size = subprocess.run(["identify", "-format", "%w %h", decoded], check=True, capture_output=True).stdout.split()
    rgba = subprocess.run(["convert", decoded, "-depth", "8", "-alpha", "on", "rgba:-"], check=True,
                          capture_output=True).stdout
    bgrt = bytearray(len(rgba))
    bgrt[0::4], bgrt[1::4], bgrt[2::4] = rgba[2::4], rgba[1::4], rgba[0::4]
    bgrt[3::4] = bytes(255 - a for a in rgba[3::4])
    return int(size[0]), int(size[1]), bytes(bgrt)


def write_manifest(tmp):
    import hashlib
    import lzma
    os.makedirs(os.path.join(HERE, "ref"), exist_ok=True)
    rows = ["file\tformat\texpect\twidth\theight\tsha256\tmatch\ttags\tmagick\tsha256_magick\tnote"]
    for name in sorted(os.listdir(HERE)):
        kind = name.rsplit(".", 1)[-1]
        if kind not in ("heic", "avif", "webp"):
            continue
        if name in REFUSED:
            rows.append(f"{name}\t{kind}\treject\t\t\t\t\t\t\t\tmade to be refused")
        elif name == "animated.webp":
            rows.append(f"{name}\t{kind}\tany\t\t\t\t\tanimation\t\t\tfirst frame; dwebp reads no animation")
        else:
            width, height, bgrt = reference_bgrt(os.path.join(HERE, name), tmp)
            with open(os.path.join(HERE, "ref", name + ".bgrt.xz"), "wb") as f:
                f.write(lzma.compress(bgrt))
            # Deep samples: the reference rounds 16 bits to 8, the decoder 10 or 12 bits.
            rows.append(f"{name}\t{kind}\tdecode\t{width}\t{height}\t{hashlib.sha256(bgrt).hexdigest()}\ttol=1"
                        f"\t\t\t\treference by {'dwebp' if kind == 'webp' else 'heif-convert'}")
    with open(os.path.join(HERE, "manifest.tsv"), "w") as f:
        f.write("\n".join(rows) + "\n")


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
    return path


if __name__ == "__main__":
    sys.exit(main())
