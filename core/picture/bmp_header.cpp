#include "picture/bmp_header.h"

#include <algorithm>
#include <string>

#include "picture/bmp_channel.h"
#include "picture/bmp_pixel_word.h"
#include "picture/byte_reader.h"
#include "picture/picture_limits.h"

namespace quorvane {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;

// Compression codes of the bitmap header. OS/2 2.x files give 3 and 4 other meanings.
constexpr uint32_t kCompressionRgb = 0;
constexpr uint32_t kCompressionRle8 = 1;
constexpr uint32_t kCompressionRle4 = 2;
constexpr uint32_t kCompressionBitFields = 3;
constexpr uint32_t kCompressionJpeg = 4;
constexpr uint32_t kCompressionPng = 5;
constexpr uint32_t kCompressionAlphaBitFields = 6;

// Header sizes that writers produce: OS/2 1.x (12), OS/2 2.x (16 and 64), Windows 3 (40),
// its 52- and 56-byte extensions that carry the masks, Windows 4 (108) and 5 (124).
bool IsKnownHeaderSize(uint32_t size) {
    switch (size) {
        case 12: case 16: case 40: case 52: case 56: case 64: case 108: case 124: return true;
        default: return false;
    }
}

bool IsOs2Version2HeaderSize(uint32_t size) { return size == 16 || size == 64; }

// The fields of every header variant, widened; absent fields keep their defaults.
struct HeaderFields {
    uint32_t headerSize = 0;
    int64_t width = 0;
    int64_t height = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t compression = kCompressionRgb;
    uint32_t colorsUsed = 0;
    uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha, when in the header
};

bool ReadHeaderFields(ByteReader& reader, HeaderFields& fields) {
    if (fields.headerSize == kCoreHeaderSize) {
        uint16_t width, height, bits;
        if (!reader.ReadU16(width) || !reader.ReadU16(height) || !reader.Skip(2) || !reader.ReadU16(bits)) {
            return false;
        }
        fields.width = width;
        fields.height = height;
        fields.bitsPerPixel = bits;
        return true;
    }
    // The plane count is not checked: it is 1 in every file that decodes elsewhere.
    int32_t width, height;
    uint16_t bits;
    if (!reader.ReadI32(width) || !reader.ReadI32(height) || !reader.Skip(2) || !reader.ReadU16(bits)) {
        return false;
    }
    fields.width = width;
    fields.height = height;
    fields.bitsPerPixel = bits;
    if (fields.headerSize < 40) return true;
    // Image size, densities and important colours say nothing the pixels need.
    if (!reader.ReadU32(fields.compression) || !reader.Skip(12) || !reader.ReadU32(fields.colorsUsed) ||
        !reader.Skip(4)) {
        return false;
    }
    if (fields.headerSize >= 52 && !IsOs2Version2HeaderSize(fields.headerSize)) {
        const int maskCount = fields.headerSize >= 56 ? 4 : 3;
        for (int i = 0; i < maskCount; ++i) {
            if (!reader.ReadU32(fields.masks[i])) return false;
        }
    }
    return true;
}

// How the pixel array is stored, as far as this decoder takes it.
struct PixelStorage {
    BmpEncoding encoding = BmpEncoding::Plain;
    bool bitFields = false;  // direct colour with masks from the file
};

Result<PixelStorage> ChooseStorage(const HeaderFields& fields) {
    const bool os2 = IsOs2Version2HeaderSize(fields.headerSize);
    switch (fields.compression) {
        case kCompressionRgb: return PixelStorage{BmpEncoding::Plain, false};
        case kCompressionRle8: return PixelStorage{BmpEncoding::Rle8, false};
        case kCompressionRle4: return PixelStorage{BmpEncoding::Rle4, false};
        case kCompressionBitFields:
            if (os2) return Fail("Huffman-compressed OS/2 BMP files are not supported");
            [[fallthrough]];
        case kCompressionAlphaBitFields: return PixelStorage{BmpEncoding::Plain, true};
        case kCompressionJpeg:
            return Fail(os2 ? "24-bit RLE-compressed OS/2 BMP files are not supported"
                            : "BMP files with an embedded JPEG picture are not supported");
        case kCompressionPng: return Fail("BMP files with an embedded PNG picture are not supported");
        default: return Fail("unknown BMP compression " + std::to_string(fields.compression));
    }
}

Status CheckBitDepth(uint32_t bits, const PixelStorage& storage) {
    const std::string depth = std::to_string(bits) + "-bit";
    switch (storage.encoding) {
        case BmpEncoding::Rle8:
            if (bits == 8) return {};
            return Fail("RLE8 compression on a " + depth + " BMP is not supported");
        case BmpEncoding::Rle4:
            if (bits == 4) return {};
            return Fail("RLE4 compression on a " + depth + " BMP is not supported");
        case BmpEncoding::Plain: break;
    }
    if (storage.bitFields) {
        if (bits == 16 || bits == 24 || bits == 32) return {};
        return Fail("bit-field masks on a " + depth + " BMP are not supported");
    }
    switch (bits) {
        case 1: case 2: case 4: case 8: case 16: case 24: case 32: return {};
        default: return Fail(depth + " BMP files are not supported");
    }
}

// Masks of the pixel bits; a mask can't name bits beyond the pixel.
void SetMasks(BmpLayout& layout, const uint32_t (&masks)[4]) {
    const uint32_t pixelBits = layout.bitsPerPixel >= 32 ? ~0u : (1u << layout.bitsPerPixel) - 1;
    layout.redMask = masks[0] & pixelBits;
    layout.greenMask = masks[1] & pixelBits;
    layout.blueMask = masks[2] & pixelBits;
    layout.alphaMask = masks[3] & pixelBits;
}

// Masks a file gives must each be one run of bits, and name some colour.
Status CheckMasks(const BmpLayout& layout) {
    for (uint32_t mask : {layout.redMask, layout.greenMask, layout.blueMask, layout.alphaMask}) {
        if (!IsContiguousMask(mask)) return Fail("BMP bit-field mask has gaps");
    }
    if ((layout.redMask | layout.greenMask | layout.blueMask) == 0) return Fail("BMP bit-field masks are all zero");
    return {};
}

}  // namespace

Result<BmpLayout> ParseBmpHeader(std::span<const uint8_t> file) {
    ByteReader reader(file);
    uint8_t b, m;
    uint32_t pixelOffset;
    HeaderFields fields;
    if (!reader.ReadU8(b) || !reader.ReadU8(m) || b != 'B' || m != 'M') return Fail("not a BMP file");
    // The file size and reserved fields are skipped: writers often get the size wrong.
    if (!reader.Skip(8) || !reader.ReadU32(pixelOffset) || !reader.ReadU32(fields.headerSize)) {
        return Fail("BMP file header is truncated");
    }
    if (!IsKnownHeaderSize(fields.headerSize)) {
        return Fail("unknown BMP header size " + std::to_string(fields.headerSize));
    }
    if (reader.remaining() < fields.headerSize - 4 || !ReadHeaderFields(reader, fields)) {
        return Fail("BMP header is truncated");
    }

    BmpLayout layout;
    if (fields.width < 0) return Fail("BMP width is negative");
    const bool topDown = fields.height < 0;
    const int64_t rows = topDown ? -fields.height : fields.height;
    if (Status size = CheckPictureSize(fields.width, rows); !size) return Fail(size.reason());
    layout.width = static_cast<int32_t>(fields.width);
    layout.height = static_cast<int32_t>(rows);
    layout.topDown = topDown;

    Result<PixelStorage> storage = ChooseStorage(fields);
    if (!storage) return Fail(storage.reason());
    if (Status depth = CheckBitDepth(fields.bitsPerPixel, storage.value()); !depth) return Fail(depth.reason());
    layout.encoding = storage->encoding;
    const bool bitFields = storage->bitFields;
    layout.bitsPerPixel = static_cast<int>(fields.bitsPerPixel);

    // A 40-byte header is followed by its masks: three, or four with the alpha variant.
    size_t paletteStart = kFileHeaderSize + fields.headerSize;
    if (bitFields) {
        uint32_t masks[4] = {fields.masks[0], fields.masks[1], fields.masks[2], fields.masks[3]};
        if (fields.headerSize < 52) {
            const int maskCount = fields.compression == kCompressionAlphaBitFields ? 4 : 3;
            for (int i = 0; i < maskCount; ++i) {
                if (!reader.ReadU32(masks[i])) return Fail("BMP bit-field masks are truncated");
            }
            paletteStart = reader.position();
        }
        SetMasks(layout, masks);
        if (Status usable = CheckMasks(layout); !usable) return Fail(usable.reason());
    } else if (layout.bitsPerPixel == 16) {
        // Five bits per channel; the top bit is unused, not alpha.
        SetMasks(layout, {0x7C00, 0x03E0, 0x001F, 0});
    } else if (layout.bitsPerPixel >= 24) {
        // The fourth byte of a 32-bit BI_RGB pixel is padding: such pictures are opaque,
        // and writers commonly leave that byte 0.
        SetMasks(layout, {0xFF0000, 0x00FF00, 0x0000FF, 0});
    }

    size_t paletteEnd = paletteStart;
    if (layout.bitsPerPixel <= 8) {
        const uint32_t capacity = 1u << layout.bitsPerPixel;
        const size_t entrySize = fields.headerSize == kCoreHeaderSize ? 3 : 4;
        const size_t available = paletteStart < file.size() ? file.size() - paletteStart : 0;
        uint64_t declared = fields.colorsUsed;
        if (declared == 0) {
            // Without a count the palette is full-sized, as far as the bytes before the
            // pixels go: short palettes of that kind are common in OS/2 files.
            const size_t beforePixels = pixelOffset > paletteStart ? pixelOffset - paletteStart : available;
            declared = std::min<uint64_t>(capacity, std::min(beforePixels, available) / entrySize);
        }
        if (declared > available / entrySize) {
            return Fail("BMP palette of " + std::to_string(declared) + " colours runs past the end of the file");
        }
        const size_t used = std::min<uint64_t>(declared, capacity);
        const uint8_t* entry = file.data() + paletteStart;
        for (size_t i = 0; i < used; ++i, entry += entrySize) {
            layout.palette[i] = PackBgrt(entry[0], entry[1], entry[2], 0);
        }
        paletteEnd = paletteStart + declared * entrySize;
    }

    // An offset of 0 is left by some writers; the pixels then follow the palette.
    layout.pixelOffset = pixelOffset != 0 ? pixelOffset : paletteEnd;
    if (layout.pixelOffset > file.size()) return Fail("BMP pixel data offset points past the end of the file");
    return layout;
}

}  // namespace quorvane
