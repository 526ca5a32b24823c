#include "picture/upright_decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "picture/decode_picture.h"
#include "picture/exif_orientation.h"
#include "picture/jpeg_exif_block.h"
#include "picture/jpeg_metadata.h"
#include "test_exif_block.h"
#include "test_jpeg_file.h"

namespace quorvane {
namespace {

using testing_files::EncodeJpeg;
using testing_files::ExifBlock;

// A 4 x 2 photo: its left half black, its right half white, so that a turn shows in
// where the white pixels end up.
std::shared_ptr<Picture> HalfWhitePhoto() {
    std::shared_ptr<Picture> photo = Picture::Allocate(4, 2);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c) photo->row(y)[x * 4 + c] = (x >= 2 && c < 3) ? 255 : 0;
    return photo;
}

int OrientationOf(std::span<const uint8_t> jpeg) { return FindExifOrientation(FindJpegExifBlock(jpeg)).value; }

std::vector<uint8_t> Segment(uint8_t marker, const std::vector<uint8_t>& payload) {
    const size_t length = payload.size() + 2;  // counts itself
    std::vector<uint8_t> segment(payload.size() + 4);
    segment[0] = 0xFF;
    segment[1] = marker;
    segment[2] = uint8_t(length >> 8);
    segment[3] = uint8_t(length);
    std::copy(payload.begin(), payload.end(), segment.begin() + 4);
    return segment;
}

TEST(UprightDecode, TurnsAJpegFromItsExifOrientation) {
    std::vector<uint8_t> turned = EncodeJpeg(*HalfWhitePhoto(), 100, ExifBlock(false, 6));
    EXPECT_EQ(OrientationOf(turned), 6);
    Result<SharedPicture> upright = DecodeUprightPicture(turned);
    ASSERT_TRUE(upright) << upright.reason();
    ASSERT_EQ(upright.value()->width(), 2);
    ASSERT_EQ(upright.value()->height(), 4);
    // A quarter turn clockwise puts the stored right half at the bottom.
    EXPECT_LT(upright.value()->row(0)[0], 64);
    EXPECT_GT(upright.value()->row(3)[0], 192);
    // Without the tag, and for other formats, the picture is the plain decode.
    std::vector<uint8_t> plain = EncodeJpeg(*HalfWhitePhoto(), 100);
    EXPECT_EQ(OrientationOf(plain), 1);
    EXPECT_EQ(DecodeUprightPicture(plain).value()->width(), 4);
}

// A reduced decode turns the same way, and gives the upright photo's whole size; other
// formats are decoded whole.
TEST(UprightDecode, AReducedDecodeStandsUprightToo) {
    auto photo = Picture::Allocate(64, 32);  // stored: left half black, right half white
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 64; ++x)
            for (int c = 0; c < 4; ++c) photo->row(y)[x * 4 + c] = (x >= 32 && c < 3) ? 255 : 0;
    Result<ReducedPicture> upright = DecodeUprightReducedPicture(EncodeJpeg(*photo, 100, ExifBlock(false, 6)), 8);
    ASSERT_TRUE(upright) << upright.reason();
    const Picture& picture = *upright->picture;
    ASSERT_EQ(picture.width(), 4);
    ASSERT_EQ(picture.height(), 8);
    EXPECT_EQ(upright->fullWidth, 32);
    EXPECT_EQ(upright->fullHeight, 64);
    EXPECT_LT(picture.row(0)[0], 64);
    EXPECT_GT(picture.row(7)[0], 192);

    const std::vector<uint8_t> bmp = {'B', 'M'};
    EXPECT_FALSE(DecodeUprightReducedPicture(bmp, 8));
}

// Segment lengths that run past the file, a missing signature or a scan before any
// metadata never turn the picture and never read outside the bytes.
TEST(UprightDecode, DamagedSegmentsMeanUpright) {
    std::vector<uint8_t> app1 = {0xFF, 0xD8};
    for (uint8_t byte : Segment(0xE1, ExifBlock(true, 8))) app1.push_back(byte);
    EXPECT_EQ(OrientationOf(app1), 8);

    std::vector<uint8_t> tooLong = app1;
    tooLong[4] = 0xFF;
    std::vector<uint8_t> cut(app1.begin(), app1.begin() + 12);
    std::vector<uint8_t> notJpeg = app1;
    notJpeg[1] = 0xD9;
    std::vector<uint8_t> scanFirst = {0xFF, 0xD8, 0xFF, 0xDA, 0, 2};
    scanFirst.insert(scanFirst.end(), app1.begin() + 2, app1.end());
    for (const std::vector<uint8_t>& bytes : {tooLong, cut, notJpeg, scanFirst, std::vector<uint8_t>{}}) {
        EXPECT_TRUE(FindJpegExifBlock(bytes).empty());
        EXPECT_EQ(OrientationOf(bytes), 1);
    }
}

// The segments are walked as libjpeg reads them, so what stands between the start of
// the file and the EXIF block decides nothing: the editor turns the photo, and the batch
// copies the block, just as the decoder sees the file.
TEST(UprightDecode, ExifIsFoundPastWhatLibjpegPassesOver) {
    const std::vector<uint8_t> exif = ExifBlock(false, 6);
    const std::vector<uint8_t> xmp = Segment(0xE1, {'h', 't', 't', 'p', ':', '/', '/', 0});
    const struct {
        const char* what;
        std::vector<uint8_t> before;
    } cases[] = {
        {"stray bytes", {0x00, 0x11, 0x22}},
        {"fill bytes", {0xFF, 0xFF, 0xFF}},
        {"a stuffed zero", {0xFF, 0x00}},
        {"a restart marker", {0xFF, 0xD0}},
        {"a segment too short to hold its length", {0xFF, 0xEC, 0x00, 0x00}},
        {"an APP1 block that is not EXIF", xmp},
        // Viewers pass over an EXIF block whose main directory cannot be read.
        {"an EXIF block that cannot be read", Segment(0xE1, {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 9, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Between the JFIF segment that opens the file and the EXIF segment after it.
        std::vector<uint8_t> jpeg = EncodeJpeg(*HalfWhitePhoto(), 100, exif);
        ASSERT_EQ(jpeg[3], 0xE0);
        const size_t afterJfif = 4 + size_t(jpeg[4] << 8 | jpeg[5]);
        jpeg.insert(jpeg.begin() + std::ptrdiff_t(afterJfif), c.before.begin(), c.before.end());

        const std::span<const uint8_t> found = FindJpegExifBlock(jpeg);
        EXPECT_EQ(std::vector<uint8_t>(found.begin(), found.end()), exif);
        Result<JpegMetadata> metadata = ReadJpegMetadata(jpeg);
        ASSERT_TRUE(metadata) << metadata.reason();
        EXPECT_EQ(metadata->exif, exif);
        Result<SharedPicture> upright = DecodeUprightPicture(jpeg);
        ASSERT_TRUE(upright) << upright.reason();
        EXPECT_EQ(upright.value()->width(), 2);
    }
}

}  // namespace
}  // namespace quorvane
