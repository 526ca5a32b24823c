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
            // What the kept directories point at comes along.
            EXPECT_TRUE(Holds(output, {'Q', 'u', 'o', 'r', 'v', 'a', 'n', 'e', ' ', 'c', 'a', 'm', 'e', 'r', 'a'}));
            EXPECT_TRUE(Holds(output, {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}));
            EXPECT_LT(output.size(), input.size() - testing_files::kThumbnailBytes);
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

// A little-endian block laid out by hand: the main directory at 8 and whatever the
// entries point at after it. Offsets are TIFF offsets (after "Exif\0\0").
class HandBlock {
public:
    HandBlock() { t_ = {'I', 'I', 42, 0, 8, 0, 0, 0}; }
    struct Entry {
        uint16_t tag, type;
        uint32_t count, value;
    };
    // A directory at the end; answers where it is.
    uint32_t Directory(const std::vector<Entry>& entries, uint32_t next = 0) {
        const uint32_t at = uint32_t(t_.size());
        Put16(uint16_t(entries.size()));
        for (const Entry& e : entries) {
            Put16(e.tag);
            Put16(e.type);
            Put32(e.count);
            Put32(e.value);
        }
        Put32(next);
        return at;
    }
    uint32_t Append(const std::vector<uint8_t>& bytes) {
        const uint32_t at = uint32_t(t_.size());
        t_.insert(t_.end(), bytes.begin(), bytes.end());
        return at;
    }
    void Patch32(uint32_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) t_[at + i] = uint8_t(value >> (8 * i));
    }
    // Where the value field of entry `index` of the directory at `directory` is.
    static uint32_t ValueField(uint32_t directory, int index) { return directory + 2 + 12 * uint32_t(index) + 8; }
    std::vector<uint8_t> Payload() const {
        std::vector<uint8_t> p = {'E', 'x', 'i', 'f', 0, 0};
        p.insert(p.end(), t_.begin(), t_.end());
        return p;
    }

private:
    void Put16(uint16_t v) {
        t_.push_back(uint8_t(v));
        t_.push_back(uint8_t(v >> 8));
    }
    void Put32(uint32_t v) {
        Put16(uint16_t(v));
        Put16(uint16_t(v >> 16));
    }
    std::vector<uint8_t> t_;
};

size_t Count(const std::vector<uint8_t>& block, uint16_t tag) {
    const std::optional<TiffView> tiff = TiffView::OfExif(block);
    if (!tiff) return 0;
    const std::optional<TiffDirectory> main = tiff->Directory(tiff->firstDirectory());
    return main ? size_t(std::ranges::count(main->entries, tag, &TiffEntry::tag)) : 0;
}

// Cameras keep a larger preview in the maker's notes, and a crafted block can hide the
// thumbnail under a tag that is kept: neither may come along, whatever else does.
TEST(ExifForOutput, KeepsOnlyListedTagsAndNoBytesOfWhatItDrops) {
    const std::vector<uint8_t> preview(200, 0xD7);  // the unmarked photo, smaller
    const std::vector<uint8_t> artist = {'S', 'h', 'o', 'p', 0};
    HandBlock b;
    // Main: Artist, a tag not on the list, the Exif pointer.
    const uint32_t main = b.Directory({{0x013B, 2, 5, 0}, {0x4242, 3, 1, 7}, {0x8769, 4, 1, 0}});
    b.Patch32(HandBlock::ValueField(main, 0), b.Append(artist));
    const uint32_t exif = b.Directory({{0x9003, 2, 4, 0x00323032}, {0x927C, 7, uint32_t(preview.size()), 0}});
    b.Patch32(HandBlock::ValueField(main, 2), exif);
    const uint32_t notes = b.Append(preview);
    b.Patch32(HandBlock::ValueField(exif, 1), notes);
    const std::vector<uint8_t> input = b.Payload();

    const OutputExif output = RewriteExif(input, 10, 10, false);
    ASSERT_FALSE(output.block.empty());
    EXPECT_FALSE(Holds(output.block, std::vector<uint8_t>(16, 0xD7)));
    EXPECT_TRUE(Holds(output.block, artist));
    EXPECT_EQ(Count(output.block, 0x4242), 0u);
    const std::optional<TiffView> tiff = TiffView::OfExif(output.block);
    const std::optional<TagValue> exifAt = ValueOf(*tiff, tiff->firstDirectory(), kTiffExifDirectoryTag);
    ASSERT_TRUE(exifAt);
    EXPECT_TRUE(Holds(output.block, {'2', '0', '2', 0}));
    EXPECT_EQ(tiff->Directory(exifAt->value)->entries.size(), 1u);  // the date, not the notes

    // A kept tag whose count reaches over the maker's notes goes too.
    HandBlock hiding;
    const uint32_t hidingMain = hiding.Directory({{0x010F, 2, 0, 0}, {0x8769, 4, 1, 0}});
    const uint32_t hidingExif = hiding.Directory({{0x927C, 7, uint32_t(preview.size()), 0}});
    hiding.Patch32(HandBlock::ValueField(hidingMain, 1), hidingExif);
    const uint32_t hidden = hiding.Append(preview);
    hiding.Patch32(HandBlock::ValueField(hidingExif, 0), hidden);
    hiding.Patch32(HandBlock::ValueField(hidingMain, 0) - 4, uint32_t(preview.size()));  // Make's count
    hiding.Patch32(HandBlock::ValueField(hidingMain, 0), hidden);
    const OutputExif hid = RewriteExif(hiding.Payload(), 10, 10, false);
    EXPECT_FALSE(Holds(hid.block, std::vector<uint8_t>(16, 0xD7)));
    EXPECT_EQ(Count(hid.block, 0x010F), 0u);
    EXPECT_TRUE(hid.copiedValues.empty());
}

// The orientation comes out once, as the first entry said (as viewers read it), and
// never gets lost for pixels that still need it, even when nothing else can be trusted.
TEST(ExifForOutput, WritesOneOrientationAndCarriesItThroughBrokenBlocks) {
    HandBlock twice;
    twice.Directory({{0x0112, 3, 1, 3}, {0x0112, 3, 1, 6}});
    for (OutputOrientation orientation : {OutputOrientation::Upright, OutputOrientation::AsInputStored}) {
        const std::vector<uint8_t> output = ExifForOutput(twice.Payload(), 10, 10, false, orientation);
        EXPECT_EQ(Count(output, kTiffOrientationTag), 1u);
        EXPECT_EQ(FindExifOrientation(output).value, orientation == OutputOrientation::Upright ? 1 : 3);
    }

    // An Exif pointer outside the block, a pointer loop, a directory cut short.
    HandBlock outside;
    outside.Directory({{0x0112, 3, 1, 6}, {0x8769, 4, 1, 0xFFFF}});
    HandBlock loop;
    const uint32_t loopMain = loop.Directory({{0x0112, 3, 1, 6}, {0x8769, 4, 1, 0}});
    loop.Patch32(HandBlock::ValueField(loopMain, 1), loopMain);
    HandBlock shortDirectory;
    const uint32_t cut = shortDirectory.Directory({{0x0112, 3, 1, 6}, {0x8769, 4, 1, 0}});
    shortDirectory.Patch32(HandBlock::ValueField(cut, 1), shortDirectory.Append({9, 0, 1, 2}));  // 9 entries claimed
    for (const auto& [name, block] : {std::pair{"outside", outside.Payload()}, std::pair{"loop", loop.Payload()},
                                      std::pair{"short", shortDirectory.Payload()}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(FindExifOrientation(block).value, 6);
        EXPECT_TRUE(ExifForOutput(block, 10, 10, false).empty());
        const std::vector<uint8_t> stored = ExifForOutput(block, 10, 10, false, OutputOrientation::AsInputStored);
        EXPECT_EQ(FindExifOrientation(stored).value, 6);
        EXPECT_EQ(Count(stored, kTiffOrientationTag), 1u);
    }
}

}  // namespace
}  // namespace quorvane
