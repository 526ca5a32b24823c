#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "picture/exif_orientation.h"
#include "test_exif_block.h"

namespace quorvane {
namespace {

using testing_files::ExifBlock;

TEST(ExifOrientation, ReadsEveryValueInBothByteOrders) {
    for (bool bigEndian : {false, true}) {
        for (int value = 1; value <= 8; ++value) {
            std::vector<uint8_t> block = ExifBlock(bigEndian, value);
            ExifOrientation found = FindExifOrientation(block);
            EXPECT_TRUE(found.found) << bigEndian << " " << value;
            EXPECT_EQ(found.value, value) << bigEndian << " " << value;

            ResetExifOrientation(block);
            EXPECT_EQ(FindExifOrientation(block).value, 1);
            // Only the tag's value changed: everything else of the block is kept as it was.
            std::vector<uint8_t> upright = ExifBlock(bigEndian, 1);
            EXPECT_EQ(block, upright);
        }
    }
}

TEST(ExifOrientation, MissingOrInvalidTagMeansUpright) {
    EXPECT_FALSE(FindExifOrientation(ExifBlock(false, 0)).found);
    std::vector<uint8_t> outOfRange = ExifBlock(true, 9);
    EXPECT_EQ(FindExifOrientation(outOfRange).value, 1);
    std::vector<uint8_t> notExif = ExifBlock(false, 6);
    notExif[0] = 'X';
    EXPECT_EQ(FindExifOrientation(notExif).value, 1);
}

TEST(ExifOrientation, TruncatedBlocksAreReadWithinTheirBytes) {
    // Every prefix: the reader must neither read past the end nor trust a cut-off tag.
    // Each prefix is a copy of its own, so a sanitiser or the heap sees any overread.
    std::vector<uint8_t> whole = ExifBlock(false, 6);
    for (size_t size = 0; size < whole.size(); ++size) {
        std::vector<uint8_t> prefix(whole.begin(), whole.begin() + std::ptrdiff_t(size));
        ExifOrientation found = FindExifOrientation(prefix);
        bool tagComplete = size >= whole.size() - 4;  // the whole entry; the next offset is not needed
        EXPECT_EQ(found.value, tagComplete ? 6 : 1) << size;
        ResetExifOrientation(prefix);
    }
}

TEST(ExifOrientation, HostileOffsetsAndCountsAreRefused) {
    std::vector<uint8_t> base = ExifBlock(false, 6);
    auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> b = base;
        std::copy(bytes.begin(), bytes.end(), b.begin() + std::ptrdiff_t(at));
        return b;
    };
    // 6 signature + 8 header: the directory starts at payload offset 14.
    const std::vector<std::vector<uint8_t>> hostile = {
        patched(10, {0xFF, 0xFF, 0xFF, 0xFF}),  // first directory far beyond the block
        patched(10, {0xF0, 0xFF, 0xFF, 0xFF}),  // an offset that wraps when added carelessly
        patched(8, {43, 0}),                    // not a TIFF header
    };
    for (const auto& block : hostile) {
        EXPECT_EQ(FindExifOrientation(block).value, 1);
    }
    // 65535 entries claimed in a block that holds two, without the tag: the walk stops
    // at the block's end.
    std::vector<uint8_t> overcounted = ExifBlock(false, 0);
    overcounted[14] = overcounted[15] = 0xFF;
    EXPECT_FALSE(FindExifOrientation(overcounted).found);
}

// Viewers read the orientation as a SHORT or a LONG, the first of however many values;
// whatever form it has, the reset leaves one SHORT that says upright.
TEST(ExifOrientation, ReadsTheFormsViewersReadAndResetsEveryOne) {
    struct Case {
        const char* name;
        uint16_t type;
        uint32_t count;
        std::vector<uint8_t> value;  // the entry's 4-byte value field, little-endian
        int expected;
    };
    const Case cases[] = {
        {"LONG", 4, 1, {6, 0, 0, 0}, 6},
        {"two SHORTs", 3, 2, {8, 0, 3, 0}, 8},
        {"LONG of a value out of range", 4, 1, {6, 0, 0, 1}, 1},
        {"no value", 3, 0, {6, 0, 0, 0}, 1},
        {"ASCII", 2, 2, {'6', 0, 0, 0}, 1},
        {"three SHORTs past the block", 3, 3, {0xF0, 0xFF, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> block = ExifBlock(false, 1);
        const size_t entry = block.size() - 4 - 12;
        block[entry + 2] = uint8_t(c.type);
        block[entry + 3] = 0;
        for (int i = 0; i < 4; ++i) block[entry + 4 + i] = uint8_t(c.count >> (8 * i));
        std::copy(c.value.begin(), c.value.end(), block.begin() + std::ptrdiff_t(entry + 8));
        EXPECT_EQ(FindExifOrientation(block).value, c.expected);
        ResetExifOrientation(block);
        EXPECT_EQ(block, ExifBlock(false, 1));
    }
}

}  // namespace
}  // namespace quorvane
