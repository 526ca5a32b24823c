/*
 * Checks ExportPhoto, the window's single-photo export, against RunBatch: for each set of
 * settings, the batch writes into out/, the export writes into export/, and the bytes must match.
 * The Export fixture makes a fresh temporary folder holding a test mark PNG, a plain JPEG, a JPEG
 * tagged to be turned a quarter clockwise, and a PNG, and removes the folder after each test.
 * Further tests cover when a decoded upright picture or held file bytes are used in place of the
 * file, the refusal to write over the photo, and the names ExportOutputName gives.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "batch/export_photo.h"
#include "picture/decode_picture.h"
#include "picture/picture_file.h"
#include "picture/upright_decode.h"
#include "storage/file_io.h"
#include "test_exif_block.h"
#include "test_jpeg_file.h"
#include "test_batch_files.h"
#include "test_mark.h"
#include "test_png_file.h"

namespace quorvane {
namespace {
using testing_files::ReadBytes;
using testing_files::WriteBytes;

// Detail everywhere, so that a mark one pixel off or a photo turned the wrong way shows.
SharedPicture Photo(int32_t width, int32_t height) {
    // Each pixel's bytes are worked out from x and y, so that neighbouring pixels differ. For
    // example, at x 2 and y 1 the first three bytes are 19, 11 and 15, and the fourth is 0.
    auto picture = Picture::Allocate(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = picture->row(y) + x * 4;
            p[0] = uint8_t(x * 9 + y);
            p[1] = uint8_t(y * 11);
            p[2] = uint8_t((x ^ y) * 5);
            p[3] = 0;
        }
    return picture;
}
namespace fs = std::filesystem;

// Keeps only the write-path name of each finished file, in the order FileDone is called.
class QuietReporter : public BatchReporter {
public:
    void Started(size_t) override {}
    void FileDone(const FileOutcome& outcome) override { paths.push_back(outcome.path); }
    void Note(const std::string&) override {}
    void Finished(const BatchSummary&) override {}
    std::vector<std::string> paths;
};

class Export : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place, so it needs the writable buffer that
        // data() gives on a non-const string.
        std::string pattern = (fs::temp_directory_path() / "quorvane-export-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        fs::create_directories(folder_ / "in");
        ASSERT_TRUE(testing_files::WritePng(*testing_files::TestMark(), (folder_ / "mark.png").string()));
        // Encoded at quality 85 with no EXIF block, so this photo needs no turning.
        WriteBytes(folder_ / "in" / "shirt.jpg", testing_files::EncodeJpeg(*Photo(64, 48), 85));
        // Stored 64 x 48 to be turned a quarter clockwise: upright it is 48 x 64.
        WriteBytes(folder_ / "in" / "phone.jpg",
                   testing_files::EncodeJpeg(*Photo(64, 48), 85, testing_files::ExifBlock(true, 6)));
        ASSERT_TRUE(testing_files::WritePng(*Photo(50, 30), (folder_ / "in" / "cap.png").string()));
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    // Built by the same TestMark call as mark.png, so the export is handed the picture that the
    // batch reads back from that file.
    const SharedPicture mark_ = testing_files::TestMark();
};

// The window's export and the batch with the same placement go through one job, so they
// write the same bytes, by either path, with or without the window's decoded photo.
TEST_F(Export, WritesWhatTheBatchWritesForTheSameLayout) {
    struct Case {
        const char* photo;
        const char* output;
        std::function<void(BatchOptions&)> set;
        const char* path;
    };
    // The last field is the write-path name the batch must report. The default JPEG settings keep
    // the blocks ("bits"), while a new quality, a full re-encode, a PNG input, or PNG output with
    // resizing and squaring makes the batch encode the whole photo.
    const Case cases[] = {
        {"cap.png", "cap.png", [](BatchOptions&) {}, "whole"},
        {"shirt.jpg", "shirt.jpg", [](BatchOptions&) {}, "bits"},
        {"shirt.jpg", "shirt.jpg", [](BatchOptions& o) { o.quality = 70; }, "whole"},
        {"phone.jpg", "phone.jpg", [](BatchOptions&) {}, "bits"},
        {"phone.jpg", "phone.jpg", [](BatchOptions& o) { o.fullReencode = true; }, "whole"},
        {"phone.jpg", "phone.png",
         [](BatchOptions& o) {
             o.format = OutputFormat::Png;
             o.maxSide = 40;
             o.square = true;
             o.cleanCopy = true;
         },
         "whole"},
    };
    // Left 13, top 21, zoom 1300 and transparency 30, handed to the batch as its at, zoom and
    // transparency, and to the export as its layout.
    const WatermarkLayout layout{13, 21, 1300, 30};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.photo + std::string(" as ") + c.path);
        // Both output folders are emptied for each case, so a file left by an earlier case cannot
        // make a later one pass.
        fs::remove_all(folder_ / "out");
        fs::remove_all(folder_ / "export");
        fs::create_directories(folder_ / "export");
        BatchOptions settings;
        c.set(settings);

        // The batch gets a copy of the shared settings plus its input, output folder and mark, so
        // the export sees the same settings without those batch-only fields.
        BatchOptions batch = settings;
        batch.inputs = {(folder_ / "in" / c.photo).string()};
        batch.outputFolder = (folder_ / "out").string();
        batch.watermark = (folder_ / "mark.png").string();
        batch.at = std::pair{layout.left, layout.top};
        batch.zoom = layout.zoom;
        batch.transparency = layout.transparency;
        QuietReporter reporter;
        ASSERT_EQ(ExitStatus(RunBatch(batch, reporter)), 0);
        ASSERT_EQ(reporter.paths, std::vector<std::string>{c.path});
        const std::vector<uint8_t> expected = ReadBytes(folder_ / "out" / c.output);
        ASSERT_FALSE(expected.empty());

        // The upright picture is left empty here, and a clean-copy path is given only when the
        // case asks for a clean copy.
        ExportRequest request{(folder_ / "in" / c.photo).string(), {}, (folder_ / "export" / c.output).string(),
                              settings.cleanCopy ? (folder_ / "export" / "clean").string() : "",
                              settings.format, layout};
        // The second pass hands over the upright picture decoded from the file, and must write the
        // same bytes as the first pass, which decodes the photo itself.
        for (const bool preloaded : {false, true}) {
            SCOPED_TRACE(preloaded ? "the window's photo" : "decoded from the file");
            if (preloaded) request.uprightPhoto = ReadPictureFile(request.photoPath, DecodeUprightPicture).value();
            Result<WritePath> written = ExportPhoto(request, settings, mark_);
            ASSERT_TRUE(written) << written.reason();
            EXPECT_STREQ(WritePathName(written.value()), c.path);
            EXPECT_EQ(ReadBytes(request.output), expected);
            if (settings.cleanCopy) {
                // Only the PNG phone case sets cleanCopy, and the batch names its clean copy with
                // a "-clean" suffix before the extension.
                EXPECT_EQ(ReadBytes(request.cleanOutput), ReadBytes(folder_ / "out" / "phone-clean.png"));
            }
        }
    }
}

// The window's decoded photo is what a whole-photo output is made of; kept blocks come
// from the file.
TEST_F(Export, TheWindowsPhotoSparesTheDecodeOnlyOnTheWholePath) {
    // An all-zero picture with the same size as the stored shirt.jpg, handed over as the window's
    // upright photo.
    auto black = Picture::Allocate(64, 48);
    std::fill(black->data(), black->data() + black->byteSize(), uint8_t{0});
    ExportRequest request{(folder_ / "in" / "shirt.jpg").string(), black, (folder_ / "shirt-marked.png").string(),
                          "", OutputFormat::Png, {0, 0, 1000, 50}};
    // PNG output takes the whole-photo path, so the written picture is made from the black picture
    // rather than from the file.
    ASSERT_TRUE(ExportPhoto(request, {}, mark_));
    const SharedPicture written = DecodePicture(ReadBytes(request.output)).value();
    const uint8_t* far = written->row(40) + 60 * 4;  // away from the mark
    // A colour sum of 0 shows that the file's detail did not reach this pixel.
    EXPECT_EQ(far[0] + far[1] + far[2], 0);

    request.output = (folder_ / "shirt-marked.jpg").string();
    request.format = OutputFormat::Jpeg;
    // JPEG output with default settings keeps the file's blocks, so the black picture is ignored.
    Result<WritePath> kept = ExportPhoto(request, {}, mark_);
    ASSERT_TRUE(kept) << kept.reason();
    EXPECT_EQ(kept.value(), WritePath::KeptBits);
    const SharedPicture blocks = DecodePicture(ReadBytes(request.output)).value();
    // Photo puts 40 * 11 = 440, stored as 184, into the second byte of row 40. After JPEG
    // rounding, the test only checks that the value is above 100, which no black pixel would
    // reach.
    EXPECT_GT(blocks->row(40)[60 * 4 + 1], 100);
}

// The photo's bytes as the window read them stand in for its file: the export keeps the
// bits of the photo as loaded, however the file has changed since.
TEST_F(Export, KeepsTheBitsOfTheBytesTheWindowRead) {
    const fs::path photo = folder_ / "in" / "shirt.jpg";
    ExportRequest request{photo.string(), {}, (folder_ / "from-file.jpg").string(), "", OutputFormat::Jpeg,
                          {5, 5, 1000, 50}};
    // The first export reads shirt.jpg itself, and its output becomes the reference.
    const Result<WritePath> fromFile = ExportPhoto(request, {}, mark_);
    ASSERT_TRUE(fromFile) << fromFile.reason();
    EXPECT_EQ(fromFile.value(), WritePath::KeptBits);

    // Holds the file's bytes, read with a 1 << 20 = 1048576 byte cap, and then replaces the file
    // with a smaller, different JPEG. The second export must still match the reference.
    request.photoBytes = std::make_shared<const ByteBlock>(ReadWholeFile(photo.string(), size_t{1} << 20).value());
    WriteBytes(photo, testing_files::EncodeJpeg(*Photo(40, 30), 60));
    request.output = (folder_ / "from-bytes.jpg").string();
    const Result<WritePath> fromBytes = ExportPhoto(request, {}, mark_);
    ASSERT_TRUE(fromBytes) << fromBytes.reason();
    EXPECT_EQ(fromBytes.value(), WritePath::KeptBits);
    EXPECT_EQ(ReadBytes(request.output), ReadBytes(folder_ / "from-file.jpg"));
}

TEST_F(Export, NeverWritesOverThePhotoUnlessAllowed) {
    const std::string photo = (folder_ / "in" / "cap.png").string();
    const std::vector<uint8_t> before = ReadBytes(photo);
    // An output path equal to the photo's path is refused, and the reason must say why.
    ExportRequest request{photo, {}, photo, "", OutputFormat::Png, {0, 0, 1000, 0}};
    Result<WritePath> refused = ExportPhoto(request, {}, mark_);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.reason().find("would replace the photo itself"), std::string::npos) << refused.reason();
    request.output = (folder_ / "in" / "cap-marked.png").string();
    // A clean-copy path spelled with "." still names the photo, so the paths are matched as file
    // locations, not as raw strings. The whole export is then refused, and the new main output is
    // not written either.
    request.cleanOutput = (folder_ / "in" / "." / "cap.png").string();
    EXPECT_FALSE(ExportPhoto(request, {}, mark_));
    EXPECT_EQ(ReadBytes(photo), before);
    EXPECT_FALSE(fs::exists(request.output));

    BatchOptions allowed;
    // With overwriteInputs set, the same output path is accepted and the photo changes.
    allowed.overwriteInputs = true;
    request.output = photo;
    request.cleanOutput.clear();
    ASSERT_TRUE(ExportPhoto(request, allowed, mark_));
    EXPECT_NE(ReadBytes(photo), before);
}

TEST(ExportOutputName, IsThePatternBesideThePhotoButNeverThePhotoItself) {
    struct Case {
        const char* photo;
        const char* pattern;
        OutputFormat format;
        const char* expected;
    };
    // The fields are input path, name pattern, output format and expected result. When the pattern
    // would give back the photo's own path, "-marked" is added, as for shirt.jpg with
    // "{name}.{ext}". A ".jpeg" input is written as ".jpg", which is already a different path, so
    // no suffix is added.
    const Case cases[] = {
        {"/shop/shirt.jpg", "{name}-marked.{ext}", OutputFormat::Auto, "/shop/shirt-marked.jpg"},
        {"/shop/shirt.jpg", "{name}-marked.{ext}", OutputFormat::Png, "/shop/shirt-marked.png"},
        {"/shop/shirt.jpg", "{name}.{ext}", OutputFormat::Auto, "/shop/shirt-marked.jpg"},
        {"/shop/cap.png", "{name}.{ext}", OutputFormat::Auto, "/shop/cap-marked.png"},
        {"/shop/cap.png", "{name}.{ext}", OutputFormat::Jpeg, "/shop/cap.jpg"},
        {"/shop/shirt.jpeg", "{name}.{ext}", OutputFormat::Auto, "/shop/shirt.jpg"},
        {"shirt.jpg", "web-{name}.{ext}", OutputFormat::Auto, "web-shirt.jpg"},
        // Shops take JPEG, not a phone's HEIC or AVIF; a WebP stays WebP.
        {"/shop/IMG_0001.HEIC", "{name}.{ext}", OutputFormat::Auto, "/shop/IMG_0001.jpg"},
        {"/shop/bag.avif", "{name}.{ext}", OutputFormat::Auto, "/shop/bag.jpg"},
        {"/shop/cap.webp", "{name}.{ext}", OutputFormat::Auto, "/shop/cap-marked.webp"},
        {"/shop/IMG_0001.heic", "{name}.{ext}", OutputFormat::Webp, "/shop/IMG_0001.webp"},
    };
    for (const Case& c : cases) {
        BatchOptions settings;
        settings.namePattern = c.pattern;
        settings.format = c.format;
        EXPECT_EQ(ExportOutputName(c.photo, settings), c.expected) << c.photo << " " << c.pattern;
    }
}

}  // namespace
}  // namespace quorvane
