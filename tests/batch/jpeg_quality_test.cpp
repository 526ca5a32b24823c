/*
 * Tests ReadJpegMetadata on files from the test encoder. The estimated quality must equal the one
 * encoded, and Exif must come back byte for byte. An ICC profile is kept only when it is RGB and
 * its APP2 chunks are complete, agree on their count, match the profile's size field and stay
 * within a total size. WithIccChunks and IccChunk build files with hand-made APP2 chunks placed
 * right after the start marker, and a damaged header must be reported as an error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "../canvas/test_pictures.h"
#include "picture/jpeg_metadata.h"
#include "test_jpeg_file.h"

namespace quorvane {
namespace {

using testing_files::EncodeJpeg;

TEST(JpegQuality, EstimateGivesBackTheQualityAFileWasWrittenWith) {
    SharedPicture picture = testing_pictures::SolidPicture(32, 16, {40, 120, 200, 0});
    // A solid picture is enough here; the qualities run from low to 100 and include the neighbours
    // 50 and 51.
    for (int quality : {10, 30, 50, 51, 75, 85, 90, 92, 95, 98, 100}) {
        std::vector<uint8_t> file = EncodeJpeg(*picture, quality);
        Result<JpegMetadata> metadata = ReadJpegMetadata(file);
        ASSERT_TRUE(metadata) << metadata.reason();
        EXPECT_EQ(metadata->quality, quality);
    }
}

TEST(JpegMetadata, KeepsExifAndOnlyAnRgbProfile) {
    SharedPicture picture = testing_pictures::SolidPicture(16, 16, {0, 0, 0, 0});
    // This is the Exif identifier with its two zero bytes, then a little-endian TIFF header whose
    // first directory offset is 8.
    std::vector<uint8_t> exif = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0};
    // Larger than one marker holds, so the profile is split over several APP2 markers.
    std::vector<uint8_t> icc = testing_files::FakeRgbProfile();
    icc.resize(70000, 3);
    // These are bytes 1 to 3 of the profile's big-endian size: 70000 is 0x011170, so they become
    // 0x01, 0x11 and 0x70.
    icc[1] = 70000 >> 16;  // the size field says so
    icc[2] = (70000 >> 8) & 0xFF;
    icc[3] = 70000 & 0xFF;
    Result<JpegMetadata> metadata = ReadJpegMetadata(EncodeJpeg(*picture, 90, exif, icc));
    ASSERT_TRUE(metadata) << metadata.reason();
    EXPECT_EQ(metadata->exif, exif);
    EXPECT_EQ(metadata->iccProfile, icc);

    std::vector<uint8_t> cmykProfile = icc;
    // Offset 16 of an ICC header holds the data colour space, so writing CMYK there must drop the
    // profile while the file still reads.
    std::copy_n("CMYK", 4, cmykProfile.begin() + 16);
    EXPECT_TRUE(ReadJpegMetadata(EncodeJpeg(*picture, 90, {}, cmykProfile))->iccProfile.empty());
}

// The JPEG with APP2 segments of `chunks` (each "ICC_PROFILE\0", number, count, data)
// right after its start.
std::vector<uint8_t> WithIccChunks(const std::vector<std::vector<uint8_t>>& chunks) {
    std::vector<uint8_t> jpeg = EncodeJpeg(*testing_pictures::SolidPicture(8, 8, {0, 0, 0, 0}), 90);
    std::vector<uint8_t> segments;
    for (const std::vector<uint8_t>& chunk : chunks) {
        // A segment's length counts its own two bytes but not the marker; with chunks of at most
        // 65014 bytes here, it fits the two bytes written.
        const size_t length = chunk.size() + 2;
        segments.insert(segments.end(), {0xFF, 0xE2, uint8_t(length >> 8), uint8_t(length)});
        segments.insert(segments.end(), chunk.begin(), chunk.end());
    }
    // Offset 2 is just past the start-of-image marker, so the chunks come before every other
    // segment.
    jpeg.insert(jpeg.begin() + 2, segments.begin(), segments.end());
    return jpeg;
}

std::vector<uint8_t> IccChunk(int number, int count, std::vector<uint8_t>::const_iterator from, size_t size) {
    // The 12-byte identifier with its NUL comes first, then this chunk's number and the chunk
    // count, one byte each.
    const uint8_t header[] = {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0, uint8_t(number), uint8_t(count)};
    std::vector<uint8_t> chunk(sizeof header + size);
    std::copy_n(header, sizeof header, chunk.begin());
    std::copy_n(from, size, chunk.begin() + sizeof header);
    return chunk;
}

TEST(JpegMetadata, ProfileIsKeptOnlyAsViewersReadIt) {
    const std::vector<uint8_t> profile = testing_files::FakeRgbProfile();  // its size field says 300
    const auto at = [&](size_t offset) { return profile.begin() + std::ptrdiff_t(offset); };
    std::vector<uint8_t> padded = profile;
    padded.resize(profile.size() + 50, 7);
    std::vector<uint8_t> overstated = profile;
    // Raising the last size byte makes the field claim 301 bytes while only 300 are present.
    overstated[3] = uint8_t(overstated[3] + 1);
    const struct {
        const char* name;
        std::vector<std::vector<uint8_t>> chunks;
        std::vector<uint8_t> kept;
    } cases[] = {
        {"in two chunks, given in either order", {IccChunk(2, 2, at(100), 200), IccChunk(1, 2, at(0), 100)}, profile},
        {"with data after the size its field gives", {IccChunk(1, 1, padded.begin(), padded.size())}, {}},
        {"whose size field claims more than its data", {IccChunk(1, 1, overstated.begin(), overstated.size())}, {}},
        {"with a chunk missing", {IccChunk(1, 2, at(0), 100)}, {}},
        {"with a chunk twice", {IccChunk(1, 2, at(0), 100), IccChunk(1, 2, at(0), 100)}, {}},
        {"with chunks that disagree on their count", {IccChunk(1, 2, at(0), 100), IccChunk(2, 3, at(100), 200)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Result<JpegMetadata> metadata = ReadJpegMetadata(WithIccChunks(c.chunks));
        ASSERT_TRUE(metadata) << metadata.reason();
        EXPECT_EQ(metadata->iccProfile, c.kept);
    }

    // Beyond 4 MB in all, the chunks are not put together: a file of many large markers
    // must not cost their size again.
    std::vector<uint8_t> huge(65000 * 70, 1);
    // This keeps the fake profile's first 20 header bytes and then sets the size field to
    // 4,550,000, so that only the total rules the profile out.
    std::copy_n(profile.begin(), 20, huge.begin());
    huge[0] = uint8_t(huge.size() >> 24);
    huge[1] = uint8_t(huge.size() >> 16);
    huge[2] = uint8_t(huge.size() >> 8);
    huge[3] = uint8_t(huge.size());
    std::vector<std::vector<uint8_t>> chunks;
    // There are 70 chunks of 65000 bytes, numbered 1 to 70 out of 70, each in a segment of length
    // 65016.
    for (int i = 0; i < 70; ++i) chunks.push_back(IccChunk(i + 1, 70, huge.begin() + 65000 * i, 65000));
    Result<JpegMetadata> metadata = ReadJpegMetadata(WithIccChunks(chunks));
    ASSERT_TRUE(metadata) << metadata.reason();
    EXPECT_TRUE(metadata->iccProfile.empty());
}

TEST(JpegMetadata, DamagedHeaderIsAnError) {
    // The file is start-of-image, then a quantisation-table marker cut off inside its length
    // field.
    std::vector<uint8_t> file = {0xFF, 0xD8, 0xFF, 0xDB, 0x00};
    Result<JpegMetadata> metadata = ReadJpegMetadata(file);
    EXPECT_FALSE(metadata);
    EXPECT_NE(metadata.reason(), "");
}

}  // namespace
}  // namespace quorvane
