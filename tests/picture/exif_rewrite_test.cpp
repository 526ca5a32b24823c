#include "picture/exif_rewrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture/exif_orientation.h"
#include "picture/exif_tiff.h"
#include "test_exif_block.h"

namespace quorvane {
namespace {

using testing_files::ExifWithThumbnail;

bool Holds(const std::vector<uint8_t>& block, const std::vector<uint8_t>& part) {
    return std::search(block.begin(), block.end(), part.begin(), part.end()) != block.end();
}

bool HoldsThumbnail(const std::vector<uint8_t>& block) {
    return Holds(block, std::vector<uint8_t>(8, testing_files::kThumbnailByte));
}

// The value of a tag in the directory at `offset`, and whether it is stored as a SHORT.
struct TagValue {
    uint32_t value;
    bool isShort;
};
std::optional<TagValue> ValueOf(const TiffView& tiff, uint32_t offset, uint16_t tag) {
    const std::optional<TiffDirectory> directory = tiff.Directory(offset);
    if (!directory) return std::nullopt;
    for (const TiffEntry& entry : directory->entries) {
        if (entry.tag != tag) continue;
        const std::optional<uint32_t> value = tiff.FirstInteger(entry);
        if (value) return TagValue{*value, entry.type == kTiffShort};
    }
    return std::nullopt;
}

TEST(ExifForOutput, DropsTheThumbnailAndDescribesTheOutput) {
    for (bool bigEndian : {false, true}) {
        for (bool thumbnailInTheMiddle : {false, true}) {
            SCOPED_TRACE(std::string(bigEndian ? "big-endian" : "little-endian") +
                         (thumbnailInTheMiddle ? ", thumbnail in the middle" : ", thumbnail at the end"));
            // Stored 40 x 24 and to be turned a quarter: the output is 24 x 40.
            const std::vector<uint8_t> input = ExifWithThumbnail(bigEndian, thumbnailInTheMiddle, 6, 40, 24);
            ASSERT_TRUE(HoldsThumbnail(input));
            const std::vector<uint8_t> output = ExifForOutput(input, 24, 40, false);
            ASSERT_FALSE(output.empty());

            EXPECT_FALSE(HoldsThumbnail(output));
            EXPECT_EQ(FindExifOrientation(output).value, 1);
            const std::optional<TiffView> tiff = TiffView::OfExif(output);
            ASSERT_TRUE(tiff);
            const std::optional<TiffDirectory> main = tiff->Directory(tiff->firstDirectory());
            ASSERT_TRUE(main && main->whole);
            uint32_t next = 1;
            EXPECT_TRUE(tiff->U32(main->nextAt(), next));
            EXPECT_EQ(next, 0u);  // no second directory
            const std::optional<TagValue> exif = ValueOf(*tiff, tiff->firstDirectory(), kTiffExifDirectoryTag);
            ASSERT_TRUE(exif);
            const std::optional<TagValue> x = ValueOf(*tiff, exif->value, kTiffPixelXDimensionTag);
            const std::optional<TagValue> y = ValueOf(*tiff, exif->value, kTiffPixelYDimensionTag);
            ASSERT_TRUE(x && y);
            EXPECT_EQ(x->value, 24u);
            EXPECT_TRUE(x->isShort);  // each keeps its form
            EXPECT_EQ(y->value, 40u);
            EXPECT_FALSE(y->isShort);
            // What the kept directories point at stays, in place.
            EXPECT_TRUE(Holds(output, {'Q', 'u', 'o', 'r', 'v', 'a', 'n', 'e', ' ', 'c', 'a', 'm', 'e', 'r', 'a'}));
            EXPECT_TRUE(Holds(output, {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}));
            EXPECT_EQ(std::vector<uint8_t>(output.begin(), output.begin() + 20),
                      std::vector<uint8_t>(input.begin(), input.begin() + 20));
            // The block ends with the last kept bytes: the thumbnail's directory (and the
            // thumbnail, when it came last) are cut off, not only cleared.
            const size_t secondDirectoryBytes = 2 + 3 * 12 + 4;
            EXPECT_EQ(output.size(), input.size() - secondDirectoryBytes -
                                         (thumbnailInTheMiddle ? 0 : testing_files::kThumbnailBytes));
        }
    }
}

// Where the photo was taken goes unless asked for: the main directory loses its GPS
// pointer, the other entries stay readable, and no byte of the GPS data is left.
TEST(ExifForOutput, DropsTheGpsDirectoryUnlessKept) {
    const std::vector<uint8_t> gpsData(8, testing_files::kGpsByte);
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const std::vector<uint8_t> input = ExifWithThumbnail(bigEndian, false, 6, 40, 24, true);
        for (bool keepGps : {false, true}) {
            SCOPED_TRACE(keepGps ? "kept" : "dropped");
            const std::vector<uint8_t> output = ExifForOutput(input, 24, 40, keepGps);
            const std::optional<TiffView> tiff = TiffView::OfExif(output);
            ASSERT_TRUE(tiff);
            const std::optional<TiffDirectory> main = tiff->Directory(tiff->firstDirectory());
            ASSERT_TRUE(main && main->whole);
            EXPECT_EQ(main->entries.size(), keepGps ? 4u : 3u);
            uint32_t next = 1;
            EXPECT_TRUE(tiff->U32(main->nextAt(), next));
            EXPECT_EQ(next, 0u);
            const std::optional<TagValue> gps = ValueOf(*tiff, tiff->firstDirectory(), kTiffGpsDirectoryTag);
            EXPECT_EQ(gps.has_value(), keepGps);
            if (gps) {
                const std::optional<TiffDirectory> gpsDirectory = tiff->Directory(gps->value);
                ASSERT_TRUE(gpsDirectory && gpsDirectory->whole);
                EXPECT_EQ(gpsDirectory->entries.at(0).tag, 0x0002);  // the latitude
            }
            EXPECT_EQ(Holds(output, gpsData), keepGps);
            // The entries after the removed one moved up and still say what they said.
            const std::optional<TagValue> exif = ValueOf(*tiff, tiff->firstDirectory(), kTiffExifDirectoryTag);
            ASSERT_TRUE(exif);
            EXPECT_EQ(ValueOf(*tiff, exif->value, kTiffPixelXDimensionTag)->value, 24u);
            EXPECT_EQ(FindExifOrientation(output).value, 1);
            EXPECT_TRUE(Holds(output, {'Q', 'u', 'o', 'r', 'v', 'a', 'n', 'e', ' ', 'c', 'a', 'm', 'e', 'r', 'a'}));
            EXPECT_FALSE(HoldsThumbnail(output));
        }
    }
}

// Pixels kept as the input stored them (blocks carried over) still need turning.
TEST(ExifForOutput, KeepsTheOrientationForPixelsStoredAsTheInputs) {
    const std::vector<uint8_t> input = ExifWithThumbnail(false, true, 6, 40, 24);
    const std::vector<uint8_t> output = ExifForOutput(input, 40, 24, false, OutputOrientation::AsInputStored);
    EXPECT_FALSE(HoldsThumbnail(output));
    EXPECT_EQ(FindExifOrientation(output).value, 6);
}

TEST(ExifForOutput, BlocksThatCannotBeReadWholeAreNotPassedOn) {
    const std::vector<uint8_t> good = ExifWithThumbnail(false, false, 6, 40, 24);
    auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + std::ptrdiff_t(at));
        return b;
    };
    // 6 signature + 8 header: the main directory's count is at 14, its entries follow,
    // the Exif pointer's value at 14 + 2 + 24 + 8.
    const struct {
        const char* name;
        std::vector<uint8_t> block;
    } cases[] = {
        {"not EXIF", patched(0, {'X'})},
        {"not TIFF", patched(8, {43, 0})},
        {"main directory beyond the block", patched(10, {0xF0, 0xFF, 0xFF, 0xFF})},
        {"more entries claimed than the block holds", patched(14, {0xFF, 0x0F})},
        {"Exif directory beyond the block", patched(48, {0x00, 0xFF, 0x00, 0x00})},
        {"Exif directory that is the main one", patched(48, {8, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ExifForOutput(c.block, 24, 40, false).empty());
    }
    // Every cut-off prefix: never a read outside it, and never the thumbnail.
    for (size_t size = 0; size < good.size(); ++size) {
        const std::vector<uint8_t> prefix(good.begin(), good.begin() + std::ptrdiff_t(size));
        EXPECT_FALSE(HoldsThumbnail(ExifForOutput(prefix, 24, 40, false))) << size;
    }
}

}  // namespace
}  // namespace quorvane
