#include "picture/upright_decode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "picture/decode_picture.h"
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

TEST(UprightDecode, TurnsAJpegFromItsExifOrientation) {
    std::vector<uint8_t> turned = EncodeJpeg(*HalfWhitePhoto(), 100, ExifBlock(false, 6));
    EXPECT_EQ(JpegExifOrientation(turned), 6);
    DecodeResult upright = DecodeUprightPicture(turned);
    ASSERT_TRUE(upright) << upright.error;
    ASSERT_EQ(upright.picture->width(), 2);
    ASSERT_EQ(upright.picture->height(), 4);
    // A quarter turn clockwise puts the stored right half at the bottom.
    EXPECT_LT(upright.picture->row(0)[0], 64);
    EXPECT_GT(upright.picture->row(3)[0], 192);
    // Without the tag, and for other formats, the picture is the plain decode.
    std::vector<uint8_t> plain = EncodeJpeg(*HalfWhitePhoto(), 100);
    EXPECT_EQ(JpegExifOrientation(plain), 1);
    EXPECT_EQ(DecodeUprightPicture(plain).picture->width(), 4);
}

// Segment lengths that run past the file, a missing signature or a scan before any
// metadata never turn the picture and never read outside the bytes.
TEST(UprightDecode, DamagedSegmentsMeanUpright) {
    const std::vector<uint8_t> exif = ExifBlock(true, 8);
    std::vector<uint8_t> app1 = {0xFF, 0xD8, 0xFF, 0xE1, uint8_t((exif.size() + 2) >> 8), uint8_t(exif.size() + 2)};
    app1.insert(app1.end(), exif.begin(), exif.end());
    EXPECT_EQ(JpegExifOrientation(app1), 8);

    std::vector<uint8_t> tooLong = app1;
    tooLong[4] = 0xFF;
    std::vector<uint8_t> cut(app1.begin(), app1.begin() + 12);
    std::vector<uint8_t> notJpeg = app1;
    notJpeg[1] = 0xD9;
    std::vector<uint8_t> scanFirst = {0xFF, 0xD8, 0xFF, 0xDA, 0, 2};
    scanFirst.insert(scanFirst.end(), app1.begin() + 2, app1.end());
    for (const std::vector<uint8_t>& bytes : {tooLong, cut, notJpeg, scanFirst, std::vector<uint8_t>{}})
        EXPECT_EQ(JpegExifOrientation(bytes), 1);
}

}  // namespace
}  // namespace quorvane
