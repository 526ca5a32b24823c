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
        bool tagComplete = size >= whole.size() - 6;  // neither the last two value bytes nor the next offset are needed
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
    // An orientation of the wrong type or count is not trusted either.
    std::vector<uint8_t> wrongType = base;
    const size_t tag = wrongType.size() - 4 - 12;
    wrongType[tag + 2] = 4;  // LONG
    EXPECT_EQ(FindExifOrientation(wrongType).value, 1);
}

}  // namespace
}  // namespace quorvane
