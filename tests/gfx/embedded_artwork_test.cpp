// The embedded files are checked byte by byte against the formats the program promises,
// independently of any decoder; then each is decoded through the drawing layer.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <span>
#include <string>

#include "embedded_resources.h"
#include "gfx_test_support.h"
#include "image_object.h"

namespace quorvane {
namespace {

// Le16 reads two bytes least significant first, and Le32 joins two such halves. Both serve the ICO
// and DIB fields.
uint32_t Le16(std::span<const uint8_t> b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t Le32(std::span<const uint8_t> b, size_t at) {
    return Le16(b, at) | (Le16(b, at + 2) << 16);
}
// PNG fields are big-endian. The first byte is widened to uint32_t because an int shifted left by
// 24 would overflow for values of 128 and above.
uint32_t Be32(std::span<const uint8_t> b, size_t at) {
    return (uint32_t{b[at]} << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// Each entry pairs a label for SCOPED_TRACE with the accessor that returns the embedded bytes and
// the size the picture must have.
struct Artwork {
    const char* name;
    std::span<const uint8_t> (*bytes)();
    int width;
    int height;
};

const Artwork kPngArtwork[] = {
    {"close normal", CloseButtonNormalImage, 39, 19},
    {"close hover", CloseButtonHoverImage, 39, 19},
    {"close pressed", CloseButtonPressedImage, 39, 19},
    {"minimise normal", MinimiseButtonNormalImage, 27, 19},
    {"minimise hover", MinimiseButtonHoverImage, 27, 19},
    {"minimise pressed", MinimiseButtonPressedImage, 27, 19},
    {"size grip", SizeGripImage, 9, 8},
    {"nav hover overlay", NavHoverOverlay, 64, 64},
    {"nav pressed overlay", NavPressedOverlay, 64, 64},
    {"sample watermark", SampleWatermarkImage, 250, 250},
};

const Artwork kIconArtwork[] = {
    {"nav icon watermark", NavIconWatermark, 64, 64},
    {"nav icon shop", NavIconShop, 64, 64},
    {"window icon", WindowIcon, 64, 64},
};

TEST(EmbeddedArtwork, PngFilesAreEightBitRgbaOfTheirSize) {
    for (const Artwork& art : kPngArtwork) {
        SCOPED_TRACE(art.name);
        const std::span<const uint8_t> png = art.bytes();
        // The file must be longer than 33 bytes, which is what the signature and a complete IHDR
        // chunk take: 8 + 4 length + 4 type + 13 data + 4 CRC. Width, height, bit depth and colour
        // type then sit at offsets 16, 20, 24 and 25.
        ASSERT_GT(png.size(), 33u);
        const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
        EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
        EXPECT_EQ(Be32(png, 16), uint32_t(art.width));
        EXPECT_EQ(Be32(png, 20), uint32_t(art.height));
        EXPECT_EQ(png[24], 8) << "bit depth";
        EXPECT_EQ(png[25], 6) << "colour type RGBA";
    }
}

TEST(EmbeddedArtwork, BackgroundIsAThreeComponentJpegOf800By600) {
    const std::span<const uint8_t> jpeg = BackgroundImage();
    ASSERT_GT(jpeg.size(), 4u);
    ASSERT_EQ(jpeg[0], 0xFF);
    ASSERT_EQ(jpeg[1], 0xD8);
    // Walk the markers up to the frame header.
    size_t at = 2;
    // Each segment starts with 0xFF and a marker byte, followed by a big-endian length that counts
    // itself but not the marker, hence 2 + length. The walk stops at a baseline (C0) or
    // progressive (C2) frame header.
    while (at + 9 < jpeg.size() &&
           !(jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2))) {
        ASSERT_EQ(jpeg[at], 0xFF);
        at += 2 + ((jpeg[at + 2] << 8) | jpeg[at + 3]);
    }
    // If the loop ran out of bytes, no frame header was found.
    ASSERT_LT(at + 9, jpeg.size()) << "no frame header";
    // In the frame header, the height sits at +5 and +6, the width at +7 and +8, and the component
    // count at +9.
    EXPECT_EQ((jpeg[at + 5] << 8) | jpeg[at + 6], 600);
    EXPECT_EQ((jpeg[at + 7] << 8) | jpeg[at + 8], 800);
    EXPECT_EQ(jpeg[at + 9], 3) << "components";
}

// One 64 x 64 entry of 32 bits, stored as an uncompressed DIB with its AND mask, not PNG.
TEST(EmbeddedArtwork, IconsHoldOne64By64ThirtyTwoBitDibWithMask) {
    for (const Artwork& art : kIconArtwork) {
        SCOPED_TRACE(art.name);
        const std::span<const uint8_t> ico = art.bytes();
        ASSERT_GE(ico.size(), 22u);
        // ICO header: reserved 0, type 1, one entry. Its directory entry then gives width and
        // height as bytes at 6 and 7, bits at 12, data size at 14 and data offset at 18.
        EXPECT_EQ(Le16(ico, 0), 0u);
        EXPECT_EQ(Le16(ico, 2), 1u) << "icon type";
        ASSERT_EQ(Le16(ico, 4), 1u) << "entries";
        EXPECT_EQ(ico[6], 64);
        EXPECT_EQ(ico[7], 64);
        EXPECT_EQ(Le16(ico, 12), 32u) << "bits per pixel in the directory";
        const uint32_t size = Le32(ico, 14);
        const uint32_t offset = Le32(ico, 18);
        // The single entry's data must end exactly at the end of the file.
        ASSERT_EQ(offset + size, ico.size());

        const std::span<const uint8_t> dib = ico.subspan(offset);
        // A first byte of 0x89 would begin a PNG signature rather than a DIB.
        ASSERT_NE(dib[0], 0x89) << "PNG-compressed entry";
        EXPECT_EQ(Le32(dib, 0), 40u) << "BITMAPINFOHEADER";
        EXPECT_EQ(Le32(dib, 4), 64u);
        // The DIB height counts rows of both colour and mask, hence 2 × 64.
        EXPECT_EQ(Le32(dib, 8), 128u) << "height counts colour and mask rows";
        EXPECT_EQ(Le16(dib, 12), 1u);
        EXPECT_EQ(Le16(dib, 14), 32u);
        EXPECT_EQ(Le32(dib, 16), 0u) << "uncompressed";
        const size_t colourBytes = 64 * 64 * 4;
        // The mask uses one bit per pixel, so 64 pixels take 8 bytes per row. That is already a
        // multiple of 4, so there is no padding and the mask totals 512 bytes.
        const size_t maskBytes = 64 * 8;
        ASSERT_EQ(size, 40 + colourBytes + maskBytes);

        // The mask marks exactly the fully transparent pixels.
        for (int row = 0; row < 64; ++row) {
            for (int x = 0; x < 64; ++x) {
                // Alpha is the fourth byte of each 4-byte pixel. The mask bit for column x sits in
                // byte x / 8, most significant bit first. Both arrays are indexed by the same
                // stored row.
                const uint8_t alpha = dib[40 + (row * 64 + x) * 4 + 3];
                const bool masked = (dib[40 + colourBytes + row * 8 + x / 8] >> (7 - x % 8)) & 1;
                ASSERT_EQ(masked, alpha == 0) << "row " << row << " x " << x;
            }
        }
    }
}

// Both tables and the background are decoded through ImageObject and must have their listed sizes.
TEST(EmbeddedArtwork, EveryPictureDecodesToItsSize) {
    for (const std::span<const Artwork> table :
         {std::span<const Artwork>(kPngArtwork), std::span<const Artwork>(kIconArtwork)}) {
        for (const Artwork& art : table) {
            SCOPED_TRACE(art.name);
            ImageObject image;
            ASSERT_TRUE(image.LoadFromBytes(art.bytes()));
            EXPECT_EQ(image.GetWidth(), art.width);
            EXPECT_EQ(image.GetHeight(), art.height);
        }
    }
    ImageObject background;
    ASSERT_TRUE(background.LoadFromBytes(BackgroundImage()));
    EXPECT_EQ(background.GetWidth(), 800);
    EXPECT_EQ(background.GetHeight(), 600);
}

// The decoded icon carries the DIB's straight alpha and colours, read here by hand.
TEST(EmbeddedArtwork, DecodedIconMatchesItsDibPixels) {
    const std::span<const uint8_t> ico = NavIconShop();
    // The pixel data follows the 40-byte header at the entry's offset.
    const std::span<const uint8_t> pixels = ico.subspan(Le32(ico, 18) + 40);
    ImageObject image;
    ASSERT_TRUE(image.LoadFromBytes(ico));
    // Conversion to non-premultiplied ARGB32 lets qAlpha and the colour channels be compared
    // directly with the DIB's straight values.
    const QImage decoded = image.GetNativeHandle()->convertToFormat(QImage::Format_ARGB32);
    int translucent = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // DIB rows are stored bottom-up, so image row y is stored row 63 - y. Each stored
            // pixel holds blue, green, red and alpha in that order.
            const uint8_t* bgra = &pixels[((63 - y) * 64 + x) * 4];
            const QRgb got = decoded.pixel(x, y);
            ASSERT_EQ(qAlpha(got), bgra[3]) << x << "," << y;
            // Colour is checked only at full opacity. Elsewhere only alpha is compared.
            if (bgra[3] == 255) {
                ASSERT_EQ(got, qRgba(bgra[2], bgra[1], bgra[0], 255)) << x << "," << y;
            }
            // This counts pixels whose alpha is strictly between 0 and 255. At least one is
            // required, so the check above covers partial alpha.
            translucent += bgra[3] > 0 && bgra[3] < 255;
        }
    }
    EXPECT_GT(translucent, 0) << "soft edges and shadow should be partly transparent";
}

}  // namespace
}  // namespace quorvane
