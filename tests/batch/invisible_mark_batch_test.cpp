/*
 * Checks that a batch run or a window export with invisibleId set writes an invisible mark that
 * ReadInvisibleMarkFromFile finds in the output, carrying that id and a photo number. The fixture
 * writes a JPEG and a PNG into in/, passes the folder as the batch input, and sets only the id, so
 * each test adds what it needs. A last test checks PhotoNumberFor on its own: counting up from
 * firstPhotoNumber, or taking the first number in the file name.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "batch/export_photo.h"
#include "batch/photo_number.h"
#include "hidden_mark/read_mark.h"
#include "test_batch_files.h"
#include "test_jpeg_file.h"
#include "test_mark.h"
#include "test_png_file.h"
#include "textured_photo.h"

namespace quorvane {
namespace {
namespace fs = std::filesystem;
using testing_files::TexturedPhoto;

class CountingReporter : public BatchReporter {
public:
    void Started(size_t) override {}
    // Keyed by input file name, so a test can look up each file's write path without depending on
    // the finishing order.
    void FileDone(const FileOutcome& outcome) override { paths[fs::path(outcome.input).filename().string()] = outcome.path; }
    void Note(const std::string&) override {}
    void Finished(const BatchSummary&) override {}
    std::map<std::string, std::string> paths;  // input name to how it was written
};

class InvisibleMarkRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorvane-invisible-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        fs::create_directories(folder_ / "in");
        // A JPEG the batch would otherwise write by keeping its blocks, and a PNG.
        testing_files::WriteBytes(folder_ / "in" / "IMG_0042.jpg", testing_files::EncodeJpeg(*TexturedPhoto(900, 700, 11), 90));
        ASSERT_TRUE(testing_files::WritePng(*TexturedPhoto(640, 800, 12), (folder_ / "in" / "shoe.png").string()));
        options_.inputs = {(folder_ / "in").string()};
        options_.outputFolder = (folder_ / "out").string();
        options_.invisibleId = 3141592653u;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A failed read is recorded as a test failure, and an empty reading is returned, so the
    // caller's ASSERT on the verdict stops the test.
    MarkReading Read(const std::string& name) {
        Result<MarkReading> reading = ReadInvisibleMarkFromFile((folder_ / "out" / name).string());
        EXPECT_TRUE(reading) << reading.reason();
        return reading ? reading.value() : MarkReading{};
    }

    fs::path folder_;
    BatchOptions options_;
    CountingReporter reporter_;
};

TEST_F(InvisibleMarkRun, AloneItMarksEveryOutputWholeWithTheIdAndACountedNumber) {
    options_.firstPhotoNumber = 500;
    options_.cleanCopy = true;
    ASSERT_EQ(ExitStatus(RunBatch(options_, reporter_)), 0);
    // With an invisible mark, even the JPEG that would otherwise keep its blocks is written whole.
    EXPECT_EQ(reporter_.paths["IMG_0042.jpg"], "whole");
    // Inputs are taken in name order: the JPEG first.
    const MarkReading jpeg = Read("IMG_0042.jpg"), png = Read("shoe.png");
    ASSERT_EQ(jpeg.verdict, MarkVerdict::Found);
    // firstPhotoNumber 500 goes to the first input in name order; the PNG, second, gets 501.
    EXPECT_EQ(jpeg.payload, (MarkPayload{3141592653u, 500}));
    ASSERT_EQ(png.verdict, MarkVerdict::Found);
    EXPECT_EQ(png.payload, (MarkPayload{3141592653u, 501}));
    // The copy without the mark is without this one too.
    EXPECT_EQ(Read("IMG_0042-clean.jpg").verdict, MarkVerdict::NoMark);
}

TEST_F(InvisibleMarkRun, BesideAVisibleMarkWithTheNumberFromTheName) {
    ASSERT_TRUE(testing_files::WritePng(*testing_files::TestMark(), (folder_ / "mark.png").string()));
    options_.watermark = (folder_ / "mark.png").string();
    options_.photoNumberFromName = true;
    options_.square = true;
    ASSERT_EQ(ExitStatus(RunBatch(options_, reporter_)), 0);
    const MarkReading jpeg = Read("IMG_0042.jpg"), png = Read("shoe.png");
    ASSERT_EQ(jpeg.verdict, MarkVerdict::Found);
    // The number 42 is read from the name IMG_0042.
    EXPECT_EQ(jpeg.payload, (MarkPayload{3141592653u, 42}));
    ASSERT_EQ(png.verdict, MarkVerdict::Found);
    // The PNG is second in name order, so its count is 2, with the first count taken to be 1.
    EXPECT_EQ(png.payload.photoNumber, 2) << "no number in the name: the count";
}

TEST_F(InvisibleMarkRun, TheWindowsExportCarriesItToo) {
    fs::create_directories(folder_ / "out");
    ExportRequest request;
    request.photoPath = (folder_ / "in" / "IMG_0042.jpg").string();
    request.output = (folder_ / "out" / "exported.jpg").string();
    // Only zoom is set; the rest of the layout keeps ExportRequest's defaults.
    request.layout.zoom = 1000;
    options_.firstPhotoNumber = 7;
    Result<WritePath> written = ExportPhoto(request, options_, testing_files::TestMark());
    ASSERT_TRUE(written) << written.reason();
    // Without the invisible mark, a JPEG exported with default settings keeps its blocks.
    EXPECT_EQ(written.value(), WritePath::WholePhoto);
    const MarkReading reading = Read("exported.jpg");
    ASSERT_EQ(reading.verdict, MarkVerdict::Found);
    // The export has no run order, so it takes firstPhotoNumber, 7, as the photo number.
    EXPECT_EQ(reading.payload, (MarkPayload{3141592653u, 7}));
}

TEST(PhotoNumber, CountsInRunOrderOrTakesTheFirstNumberOfTheName) {
    BatchOptions counted;
    counted.firstPhotoNumber = 65534;
    EXPECT_EQ(PhotoNumberFor(counted, "/a/IMG_0042.jpg", 0), 65534);
    // Index 3 gives 65534 + 3 = 65537, which becomes 1 in the 16-bit number.
    EXPECT_EQ(PhotoNumberFor(counted, "/a/IMG_0042.jpg", 3), 1) << "wraps round";
    BatchOptions named;
    named.photoNumberFromName = true;
    // "/2024/shoe.png" gives 6 because the folder's digits are not read and the name has none, so
    // it falls back to the count for index 5. "x65537" gives 1 through the same 16-bit wrap, and
    // "p7-v2" gives its first number, 7.
    const std::pair<const char*, uint16_t> cases[] = {
        {"/a/IMG_0042.jpg", 42}, {"/2024/shoe.png", 6}, {"/a/p7-v2.png", 7}, {"/a/x65537.jpg", 1}, {"/a/00000.jpg", 0},
    };
    for (const auto& [path, number] : cases) EXPECT_EQ(PhotoNumberFor(named, path, 5), number) << path;
}

}  // namespace
}  // namespace quorvane
