#include <gtest/gtest.h>

#include "../canvas/test_pictures.h"
#include "picture/jpeg_metadata.h"
#include "test_jpeg_file.h"

namespace quorvane {
namespace {

using testing_files::EncodeJpeg;

TEST(JpegQuality, EstimateGivesBackTheQualityAFileWasWrittenWith) {
    SharedPicture picture = testing_pictures::SolidPicture(32, 16, {40, 120, 200, 0});
    for (int quality : {10, 30, 50, 51, 75, 85, 90, 92, 95, 98, 100}) {
        std::vector<uint8_t> file = EncodeJpeg(*picture, quality);
        Result<JpegMetadata> metadata = ReadJpegMetadata(file);
        ASSERT_TRUE(metadata) << metadata.reason();
        EXPECT_EQ(metadata->quality, quality);
    }
}

TEST(JpegMetadata, KeepsExifAndOnlyAnRgbProfile) {
    SharedPicture picture = testing_pictures::SolidPicture(16, 16, {0, 0, 0, 0});
    std::vector<uint8_t> exif = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0};
    // Larger than one marker holds, so the profile is split over several APP2 markers.
    std::vector<uint8_t> icc = testing_files::FakeRgbProfile();
    icc.resize(70000, 3);
    Result<JpegMetadata> metadata = ReadJpegMetadata(EncodeJpeg(*picture, 90, exif, icc));
    ASSERT_TRUE(metadata) << metadata.reason();
    EXPECT_EQ(metadata->exif, exif);
    EXPECT_EQ(metadata->iccProfile, icc);

    std::vector<uint8_t> cmykProfile = icc;
    std::copy_n("CMYK", 4, cmykProfile.begin() + 16);
    EXPECT_TRUE(ReadJpegMetadata(EncodeJpeg(*picture, 90, {}, cmykProfile))->iccProfile.empty());
}

TEST(JpegMetadata, DamagedHeaderIsAnError) {
    std::vector<uint8_t> file = {0xFF, 0xD8, 0xFF, 0xDB, 0x00};
    Result<JpegMetadata> metadata = ReadJpegMetadata(file);
    EXPECT_FALSE(metadata);
    EXPECT_NE(metadata.reason(), "");
}

}  // namespace
}  // namespace quorvane
