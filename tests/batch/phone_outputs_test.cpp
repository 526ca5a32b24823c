// Phone photos (HEIC, WebP) run to JPEG and WebP outputs: upright, marked, with the
// EXIF and colour profile handed over as for a JPEG input; and the WebP encoder itself.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/batch_job.h"
#include "picture/decode_picture.h"
#include "picture/exif_orientation.h"
#include "picture/heif_metadata.h"
#include "picture/jpeg_metadata.h"
#include "picture/upright_decode.h"
#include "picture/webp_metadata.h"
#include "test_batch_files.h"
#include "test_mark.h"
#include "test_png_file.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using testing_files::ReadBytes;

// The EXIF block and ICC profile that one picture file carries, whatever its container, so input
// and output can be compared byte for byte.
struct Handed {
    std::vector<uint8_t> exif;
    std::vector<uint8_t> iccProfile;
};

// Chooses the reader by the sniffed format: WebP, then HEIF, and anything else is read as JPEG.
// The HEIF and JPEG results are taken with value(), so those files are expected to parse.
Handed MetadataOf(const std::vector<uint8_t>& file) {
    if (SniffPictureFormat(file) == PictureFormat::Webp) {
        WebpMetadata webp = ReadWebpMetadata(file);
        return {webp.exif, webp.iccProfile};
    }
    if (SniffPictureFormat(file) == PictureFormat::Heif) {
        HeifMetadata heif = ReadHeifMetadata(file).value();
        return {heif.exif, heif.iccProfile};
    }
    JpegMetadata jpeg = ReadJpegMetadata(file).value();
    return {jpeg.exif, jpeg.iccProfile};
}

// True when the exact byte sequence run appears anywhere in bytes. The tests use it to look for
// tags and markers in raw EXIF without parsing it.
bool Holds(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> run) {
    return std::search(bytes.begin(), bytes.end(), run.begin(), run.end()) != bytes.end();
}

class PhoneOutputs : public ::testing::Test {
protected:
    // Each test gets its own temporary folder with the test mark saved as a PNG. The options place
    // that mark at 40,100 instead of by anchor, with transparency 0.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorvane-phone-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        mark_ = testing_files::TestMark();
        ASSERT_TRUE(testing_files::WritePng(*mark_, (folder_ / "mark.png").string()));
        options_.watermark = (folder_ / "mark.png").string();
        options_.transparency = 0;
        options_.at = std::pair{40, 100};
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Fixture(const char* name) const {
        return fs::path(QUORVANE_SOURCE_DIR) / "tests/picture/phone-fixtures" / name;
    }

    fs::path folder_;
    SharedPicture mark_;
    BatchOptions options_;
};

TEST_F(PhoneOutputs, StandUprightMarkedAndCarryTheirMetadataWithoutGpsOrThumbnail) {
    // Both stored 128x64 with EXIF orientation 6 (and GPS, a thumbnail, an RGB profile).
    for (const char* input : {"exif6-gps-thumb.heic", "exif6-icc.webp"}) {
        for (OutputFormat format : {OutputFormat::Jpeg, OutputFormat::Webp}) {
            SCOPED_TRACE(std::string(input) + (format == OutputFormat::Jpeg ? " to JPEG" : " to WebP"));
            const fs::path out = folder_ / (format == OutputFormat::Jpeg ? "out.jpg" : "out.webp");
            // The job gives the input path, the output path, the format and an empty fourth field.
            // If the job fails, its reason is printed.
            Result<WritePath> written = ProcessBatchJob({Fixture(input).string(), out.string(), format, {}}, options_, mark_);
            ASSERT_TRUE(written) << written.reason();
            const std::vector<uint8_t> bytes = ReadBytes(out);
            ASSERT_EQ(SniffPictureFormat(bytes),
                      format == OutputFormat::Jpeg ? PictureFormat::Jpeg : PictureFormat::Webp);

            Result<SharedPicture> shown = DecodeUprightPicture(bytes);
            ASSERT_TRUE(shown) << shown.reason();
            const Picture& p = *shown.value();
            // The file is stored 128 x 64 and turned by orientation 6, so 64 wide and 128 tall
            // shows that the rotation went into the pixels themselves.
            ASSERT_EQ(p.width(), 64);
            ASSERT_EQ(p.height(), 128);
            // Upright, the blue quarter is top left; the mark's opaque columns at 40,100 are black.
            EXPECT_GT(p.row(2)[2 * 4 + 0], 200);
            EXPECT_LT(p.row(2)[2 * 4 + 2], 60);
            EXPECT_LT(p.row(102)[42 * 4 + 1], 60);

            const Handed in = MetadataOf(ReadBytes(Fixture(input)));
            const Handed handed = MetadataOf(bytes);
            EXPECT_EQ(handed.iccProfile, in.iccProfile);
            // The output must still carry an orientation tag, now set to 1, because the turn is
            // already in the pixels.
            const ExifOrientation orientation = FindExifOrientation(handed.exif);
            EXPECT_TRUE(orientation.found);
            EXPECT_EQ(orientation.value, 1);
            EXPECT_TRUE(Holds(handed.exif, {'P', 'h', 'o', 'n', 'e'}));  // the camera's make is kept
            // 0x8825 is the EXIF tag that points to the GPS directory. Both byte orders are
            // searched because EXIF may be big- or little-endian.
            EXPECT_FALSE(Holds(handed.exif, {0x88, 0x25}) || Holds(handed.exif, {0x25, 0x88}));  // no GPS directory
            // FF D8 starts a JPEG stream, which is how an embedded thumbnail would appear inside
            // the EXIF block.
            EXPECT_FALSE(Holds(handed.exif, {0xFF, 0xD8}));  // no thumbnail
        }
    }
}

TEST_F(PhoneOutputs, WebpLosslessKeepsEveryPixelAndQualityTradesSizeForLikeness) {
    const fs::path in = folder_ / "photo.png";
    ASSERT_TRUE(testing_files::WritePng(*testing_files::DetailedPhoto(160, 120), in.string()));
    auto write = [&](OutputFormat format, const char* name) {
        const fs::path out = folder_ / name;
        EXPECT_TRUE(ProcessBatchJob({in.string(), out.string(), format, {}}, options_, mark_));
        return ReadBytes(out);
    };
    // The PNG output is the lossless reference. Every output uses the same options_ and mark, so
    // only the encoding differs between them.
    const SharedPicture reference = DecodePicture(write(OutputFormat::Png, "ref.png")).value();
    options_.lossless = true;
    const SharedPicture lossless = DecodePicture(write(OutputFormat::Webp, "lossless.webp")).value();
    // Equal byte sizes mean equal dimensions, which must hold before the byte-for-byte comparison
    // can be made.
    ASSERT_EQ(lossless->byteSize(), reference->byteSize());
    EXPECT_TRUE(std::equal(lossless->data(), lossless->data() + lossless->byteSize(), reference->data()));

    options_.lossless = false;
    options_.quality = 20;
    const std::vector<uint8_t> low = write(OutputFormat::Webp, "low.webp");
    options_.quality = 95;
    const std::vector<uint8_t> high = write(OutputFormat::Webp, "high.webp");
    // At quality 20 the file must be smaller than at 95, and below the error of the quality-95
    // file is checked to be larger.
    EXPECT_LT(low.size(), high.size());
    auto error = [&](const std::vector<uint8_t>& file) {
        const SharedPicture p = DecodePicture(file).value();
        double sum = 0;
        // Mean absolute difference per byte over all channels against the reference; this assumes
        // the decoded file has the reference's size.
        for (size_t i = 0; i < p->byteSize(); ++i) sum += std::abs(int(p->data()[i]) - int(reference->data()[i]));
        return sum / double(p->byteSize());
    };
    EXPECT_LT(error(high), error(low));
    EXPECT_LT(error(high), 8.0);  // a swapped channel or a shifted row is far off
}

}  // namespace
}  // namespace quorvane
