#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "batch/mark_preview.h"
#include "canvas/resample.h"
#include "picture/decode_picture.h"
#include "picture/picture_file.h"
#include "test_exif_block.h"
#include "test_jpeg_file.h"
#include "test_mark.h"

namespace quorvane {
namespace {
namespace fs = std::filesystem;

// Soft shapes with some fine detail, as photos have.
SharedPicture Photo(int32_t width, int32_t height) {
    auto picture = Picture::Allocate(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = picture->row(y) + x * 4;
            p[0] = uint8_t(128 + 90 * std::sin(x / 37.0) * std::cos(y / 53.0));
            p[1] = uint8_t(std::min(255, x * 255 / width + (x * y % 7)));
            p[2] = uint8_t(y * 255 / height);
            p[3] = 0;
        }
    return picture;
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct Difference {
    double mean = 0;        // over every colour byte
    double worstBlock = 0;  // of the 8 x 8 block that differs most: a misplaced mark shows there
};

Difference Compare(const Picture& a, const Picture& b) {
    Difference difference;
    double sum = 0;
    for (int32_t top = 0; top < a.height(); top += 8)
        for (int32_t left = 0; left < a.width(); left += 8) {
            double block = 0;
            int count = 0;
            for (int32_t y = top; y < std::min(top + 8, a.height()); ++y)
                for (int32_t x = left; x < std::min(left + 8, a.width()); ++x)
                    for (int c = 0; c < 3; ++c, ++count) block += std::abs(a.row(y)[x * 4 + c] - b.row(y)[x * 4 + c]);
            sum += block;
            difference.worstBlock = std::max(difference.worstBlock, block / count);
        }
    difference.mean = sum / (double(a.width()) * a.height() * 3);
    return difference;
}

class NullReporter : public BatchReporter {
    void Started(size_t) override {}
    void FileDone(const FileOutcome&) override {}
    void Note(const std::string&) override {}
    void Finished(const BatchSummary&) override {}
};

// The preview is the batch's output shrunk: the same frame, the mark at the same place
// and size, though from a reduced decode.
TEST(MarkPreview, ShowsTheBatchOutputShrunk) {
    std::string pattern = (fs::temp_directory_path() / "quorvane-preview-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    fs::create_directories(folder / "in");
    WriteBytes(folder / "in" / "landscape.jpg", testing_files::EncodeJpeg(*Photo(640, 480), 95));
    // Stored 640 x 480 to be turned a quarter clockwise: upright it is 480 x 640.
    WriteBytes(folder / "in" / "phone.jpg",
               testing_files::EncodeJpeg(*Photo(640, 480), 95, testing_files::ExifBlock(false, 6)));
    const SharedPicture mark = testing_files::TestMark();

    struct Case {
        const char* photo;
        std::function<void(BatchOptions&)> set;
        int32_t width, height;  // of the preview
    };
    const Case cases[] = {
        {"landscape", [](BatchOptions&) {}, 150, 113},
        {"phone", [](BatchOptions&) {}, 113, 150},
        {"phone", [](BatchOptions& o) { o.maxSide = 400; o.square = true; }, 150, 150},
        {"landscape", [](BatchOptions& o) { o.maxSide = 100; }, 100, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.photo + std::string(" ") + std::to_string(c.width) + " x " + std::to_string(c.height));
        BatchOptions options;
        options.inputs = {(folder / "in" / (c.photo + std::string(".jpg"))).string()};
        options.outputFolder = (folder / "out").string();
        options.format = OutputFormat::Png;
        options.sizeMode = SizeMode::ShortSideFraction;
        options.fraction = 0.3;
        options.marginX = {0, 3};
        options.marginY = {0, 6};
        options.transparency = 20;
        options.overwrite = true;  // each case writes the same output again
        c.set(options);
        NullReporter reporter;
        ASSERT_EQ(ExitStatus(RunBatch(options, reporter, nullptr, mark)), 0);
        const SharedPicture output =
            ReadPictureFile((folder / "out" / (c.photo + std::string(".png"))).string(), DecodePicture).value();

        Result<SharedPicture> preview = MarkedPreview(options.inputs[0], options, mark, 150);
        ASSERT_TRUE(preview) << preview.reason();
        ASSERT_EQ(preview.value()->width(), c.width);
        ASSERT_EQ(preview.value()->height(), c.height);
        const Difference difference = Compare(*preview.value(), *ResamplePicture(*output, c.width, c.height));
        // Whole pixels can only come within half a pixel of where the output's edges fall
        // once shrunk (the mark's, a square's padding): that much shows in a block, while
        // a mark one pixel off already gives 20 and more.
        EXPECT_LT(difference.mean, 2.0);
        EXPECT_LT(difference.worstBlock, 18.0);
    }
    fs::remove_all(folder);
}

TEST(MarkPreview, SaysWhyThePhotoWouldFail) {
    const SharedPicture mark = testing_files::TestMark();
    BatchOptions options;
    Result<SharedPicture> missing = MarkedPreview("/nonexistent/photo.jpg", options, mark, 100);
    EXPECT_FALSE(missing);

    std::string pattern = (fs::temp_directory_path() / "quorvane-preview-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    WriteBytes(folder / "small.jpg", testing_files::EncodeJpeg(*Photo(16, 16), 90));
    Result<SharedPicture> tooLarge = MarkedPreview((folder / "small.jpg").string(), options, mark, 100);
    ASSERT_FALSE(tooLarge);
    EXPECT_NE(tooLarge.reason().find("does not fit"), std::string::npos) << tooLarge.reason();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace quorvane
