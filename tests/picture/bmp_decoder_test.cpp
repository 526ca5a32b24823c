/*
 * Tests the BMP branch of DecodePicture with files built byte by byte from a BmpSpec. BuildBmp
 * writes the 14-byte file header, the info header, the masks, the palette and the raw pixels, with
 * every number little-endian. The decoded picture is compared byte for byte as B, G, R and a
 * fourth byte: 0 means opaque and 255 - alpha comes from an alpha mask. Refused files must fail
 * with a reason that contains a given word.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "picture/decode_picture.h"

namespace quorvane {
namespace {

// BMP bytes built field by field. Masks go inside headers of 56 bytes and more, and
// right after smaller ones; palette entries are 0xRRGGBB.
struct BmpSpec {
    int32_t width = 1;
    int32_t height = 1;
    // bits is the bit depth written to the header; compression is the BMP compression code, so 0
    // means uncompressed, 1 RLE8, 2 RLE4, 3 bit fields, 4 JPEG and 6 alpha bit fields.
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t headerSize = 40;
    // At most four masks are written, in the order red, green, blue, alpha; an empty list writes
    // none after a small header and zeros inside a large one.
    std::vector<uint32_t> masks{};
    std::vector<uint32_t> palette{};
    // The raw pixel array is written as given, so tests can leave out row padding or cut it short.
    std::vector<uint8_t> pixels{};
    uint32_t colorsUsed = 0;  // 0: the palette's size
};

void Put16(std::vector<uint8_t>& out, uint32_t value) {
    // Bytes are written low byte first, as BMP is little-endian.
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::vector<uint8_t> BuildBmp(const BmpSpec& spec) {
    // Headers of 56 bytes and more have room for the four masks; smaller ones need them placed
    // after the header.
    const bool masksInHeader = spec.headerSize >= 56;
    const size_t masksAfter = masksInHeader ? 0 : 4 * spec.masks.size();
    // The pixel offset is 14 + header + masks + 4 bytes per palette entry. The default 40-byte
    // header with no masks or palette gives 54.
    const uint32_t pixelOffset = static_cast<uint32_t>(14 + spec.headerSize + masksAfter + 4 * spec.palette.size());
    std::vector<uint8_t> out{'B', 'M'};
    // The file-size field: header bytes plus pixel bytes.
    Put32(out, pixelOffset + static_cast<uint32_t>(spec.pixels.size()));
    Put32(out, 0);
    Put32(out, pixelOffset);
    Put32(out, spec.headerSize);
    Put32(out, static_cast<uint32_t>(spec.width));
    Put32(out, static_cast<uint32_t>(spec.height));
    Put16(out, 1);
    Put16(out, spec.bits);
    Put32(out, spec.compression);
    // The image-size field is the length of the given pixel bytes.
    Put32(out, static_cast<uint32_t>(spec.pixels.size()));
    // Zero horizontal and vertical resolution.
    Put32(out, 0);
    Put32(out, 0);
    // colorsUsed overrides the palette size so a test can claim more entries than are written.
    Put32(out, spec.colorsUsed != 0 ? spec.colorsUsed : static_cast<uint32_t>(spec.palette.size()));
    // Zero important colours.
    Put32(out, 0);
    if (masksInHeader) {
        for (size_t i = 0; i < 4; ++i) Put32(out, i < spec.masks.size() ? spec.masks[i] : 0);
    }
    // This pads the header with zeros up to headerSize; for 124 the masks end at byte 70 and the
    // rest is zero.
    out.resize(14 + spec.headerSize, 0);
    if (!masksInHeader) {
        // Masks after a 40-byte header are the layout bit-field files use when their header has no
        // mask fields.
        for (uint32_t mask : spec.masks) Put32(out, mask);
    }
    // 0xRRGGBB written little-endian gives the palette bytes B, G, R, 0.
    for (uint32_t colour : spec.palette) Put32(out, colour);
    out.insert(out.end(), spec.pixels.begin(), spec.pixels.end());
    return out;
}

std::vector<uint8_t> PixelBytes(const Picture& picture) {
    return {picture.data(), picture.data() + picture.byteSize()};
}

// The editor saves compositions as 32-bit bottom-up BI_RGB files whose fourth bytes are 0.
TEST(BmpDecoder, SavedCompositionReadsBackOpaqueWithExactPixels) {
    // 3 pixels of 4 bytes fill 12 bytes, so rows need no padding.
    BmpSpec saved{.width = 3, .height = 2, .bits = 32};
    saved.pixels = {
        1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0,           // bottom row
        10, 11, 12, 0, 13, 14, 15, 0, 255, 255, 255, 0,  // top row
    };
    const std::vector<uint8_t> bytes = BuildBmp(saved);
    // The expected size is the 54 header bytes plus 2 rows of 12 bytes.
    ASSERT_EQ(bytes.size(), 54u + 24u);

    Result<SharedPicture> decoded = DecodePicture(bytes);
    ASSERT_TRUE(decoded) << decoded.reason();
    ASSERT_EQ(decoded.value()->width(), 3);
    ASSERT_EQ(decoded.value()->height(), 2);
    // The height is positive, so the file is stored bottom-up and the decoder flips it. The fourth
    // bytes stay 0 (opaque) because BI_RGB has no alpha.
    EXPECT_EQ(PixelBytes(*decoded.value()), (std::vector<uint8_t>{
                                                10, 11, 12, 0, 13, 14, 15, 0, 255, 255, 255, 0,
                                                1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0,
                                            }));
}

struct DecodeCase {
    const char* name;
    BmpSpec spec;
    std::vector<uint8_t> expected;  // B, G, R, t from the top row down
};

TEST(BmpDecoder, DecodesCasesTheConformanceFilesLeaveOut) {
    // These are the red, green, blue and alpha masks for 32-bit bit fields.
    const uint32_t kBgra[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000};
    const DecodeCase cases[] = {
        {"fourth byte of a BI_RGB pixel is padding, not alpha",
         {.bits = 32, .pixels = {10, 20, 30, 0x80}},
         {10, 20, 30, 0}},
        {"bit-field alpha counts",
         {.width = 2, .bits = 32, .compression = 3, .headerSize = 124,
          .masks = {kBgra[0], kBgra[1], kBgra[2], kBgra[3]}, .pixels = {10, 20, 30, 0x40, 1, 2, 3, 0xFF}},
         {10, 20, 30, 0xBF, 1, 2, 3, 0}},
        {"bit-field alpha left 0 everywhere reads as opaque",
         {.width = 2, .bits = 32, .compression = 3, .headerSize = 124,
          .masks = {kBgra[0], kBgra[1], kBgra[2], kBgra[3]}, .pixels = {10, 20, 30, 0, 1, 2, 3, 0}},
         {10, 20, 30, 0, 1, 2, 3, 0}},
        {"4-bit channels of an alpha bit-field pixel repeat their bits",
         {.bits = 16, .compression = 6, .masks = {0x0F00, 0x00F0, 0x000F, 0xF000}, .pixels = {0x21, 0x84, 0, 0}},
         {0x11, 0x22, 0x44, 0x77}},
        {"an index beyond the palette is black",
         {.width = 2, .bits = 8, .palette = {0x102030, 0x405060}, .pixels = {1, 7, 0, 0}},
         {0x60, 0x50, 0x40, 0, 0, 0, 0, 0}},
        {"the last row may lack its padding",
         {.height = 2, .pixels = {1, 2, 3, 0, 4, 5, 6}},
         {4, 5, 6, 0, 1, 2, 3, 0}},
        {"RLE8 pixels skipped by a delta or an early end take palette entry 0",
         {.width = 3, .height = 2, .bits = 8, .compression = 1, .palette = {0x0000FF, 0x00FF00},
          .pixels = {1, 1, 0, 2, 1, 0, 1, 1, 0, 1}},
         {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0,
          0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0}},
        {"RLE4 stored top-down, with a run clipped at the row's end",
         {.width = 3, .height = -2, .bits = 4, .compression = 2, .palette = {0x000000, 0xFFFFFF},
          .pixels = {5, 0x10, 0, 0, 3, 0x01, 0, 1}},
         {255, 255, 255, 0, 0, 0, 0, 0, 255, 255, 255, 0,
          0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0}},
    };
    for (const DecodeCase& c : cases) {
        // SCOPED_TRACE tags any failure with the case name.
        SCOPED_TRACE(c.name);
        Result<SharedPicture> decoded = DecodePicture(BuildBmp(c.spec));
        ASSERT_TRUE(decoded) << decoded.reason();
        EXPECT_EQ(PixelBytes(*decoded.value()), c.expected);
    }
}

struct RefusalCase {
    const char* name;
    BmpSpec spec;
    const char* reasonPart;
};

TEST(BmpDecoder, RefusesUnsafeOrBrokenFilesWithAReason) {
    // These extremes are for overflow checks: kMaxInt * 32 bits does not fit in 32 bits, and
    // -kMinInt cannot be represented.
    const int32_t kMaxInt = std::numeric_limits<int32_t>::max();
    const int32_t kMinInt = std::numeric_limits<int32_t>::min();
    const RefusalCase cases[] = {
        // The pixel arrays are absent: the size must be refused from the header alone.
        {"side beyond the limit", {.width = 40000, .height = 1}, "limit"},
        {"pixel count beyond the limit", {.width = 30000, .height = 30000, .bits = 32}, "limit"},
        {"width times bit depth overflows 32 bits", {.width = kMaxInt, .height = 1, .bits = 32}, "limit"},
        {"height whose negation overflows", {.width = 1, .height = kMinInt}, "limit"},
        {"negative width", {.width = -2, .height = 1}, "negative"},
        {"pixel array one byte short", {.width = 2, .height = 2, .pixels = std::vector<uint8_t>(13)}, "truncated"},
        {"RLE data stopping mid-picture", {.width = 4, .height = 2, .bits = 8, .compression = 1,
                                            .palette = {0}, .pixels = {4, 0, 0, 0}}, "RLE"},
        // Where indices past the row's end belong is not agreed on: the data is corrupt.
        {"RLE literal indices past a row's end", {.width = 2, .height = 2, .bits = 8, .compression = 1,
                                                   .palette = {0}, .pixels = {0, 3, 0, 0, 0, 0, 0, 1}}, "past"},
        {"RLE delta past a row's end", {.width = 2, .height = 2, .bits = 8, .compression = 1,
                                         .palette = {0}, .pixels = {0, 2, 3, 0, 0, 1}}, "past"},
        {"RLE pixels after the last row", {.width = 2, .height = 1, .bits = 8, .compression = 1,
                                            .palette = {0}, .pixels = {2, 0, 0, 0, 2, 0, 0, 1}}, "past"},
        {"palette larger than the file", {.bits = 8, .palette = {0}, .pixels = {0, 0, 0, 0}, .colorsUsed = 0x12345678},
         "palette"},
        {"embedded JPEG", {.bits = 0, .compression = 4, .pixels = {0xFF, 0xD8}}, "JPEG"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Result<SharedPicture> decoded = DecodePicture(BuildBmp(c.spec));
        EXPECT_FALSE(decoded);
        // Only part of the reason is required, so a test does not depend on its exact wording.
        EXPECT_NE(decoded.reason().find(c.reasonPart), std::string::npos) << decoded.reason();
    }
}

}  // namespace
}  // namespace quorvane
