/*
 * Checks the batch program's text-mark options end to end. Each test writes one generated JPEG
 * into a fresh temporary folder, runs the built program through the shell with stderr captured to
 * a file, then inspects what it wrote. One test compares the program's output byte for byte with
 * an in-process RunBatch given matching options and a mark drawn by RenderTextMark and turned by
 * TurnMark. The other checks that a missing font fails as bad arguments before any output folder
 * exists.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "batch/turned_mark.h"
#include "test_jpeg_file.h"
#include "text/text_mark.h"

namespace quorvane {
namespace {
namespace fs = std::filesystem;

// Discards all progress, so only the written files are compared.
class SilentReporter : public BatchReporter {
public:
    void Started(size_t) override {}
    void FileDone(const FileOutcome&) override {}
    void Note(const std::string&) override {}
    void Finished(const BatchSummary&) override {}
};

// An unreadable or missing file gives an empty vector.
std::vector<char> ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The uint8_t casts wrap the gradients at 256.
SharedPicture Photo(int32_t width, int32_t height) {
    auto picture = Picture::Allocate(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = picture->row(y) + x * 4;
            p[0] = uint8_t(x);
            p[1] = uint8_t(y * 2);
            p[2] = uint8_t(x + y);
            p[3] = 0;
        }
    return picture;
}

class BatchTextOption : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable string; each
        // test gets a folder of its own.
        std::string pattern = (fs::temp_directory_path() / "quorvane-text-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        fs::create_directories(folder_ / "in");
        const std::vector<uint8_t> jpeg = testing_files::EncodeJpeg(*Photo(320, 200), 85);
        std::ofstream(folder_ / "in" / "tee.jpg", std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Returns std::system's raw wait status, so an exit code n shows up as n << 8.
    int RunProgram(const std::string& arguments) {
        const std::string command = std::string(QUORVANE_BATCH_PROGRAM) + " " + arguments + " 2>" +
                                    (folder_ / "stderr.txt").string();
        return std::system(command.c_str());
    }

    fs::path folder_;
};

// The program draws and turns the text once and lays it as a loaded picture: the same
// bytes as a run handed that picture.
TEST_F(BatchTextOption, WritesWhatARunGivenTheDrawnPictureWrites) {
    const std::string in = (folder_ / "in").string();
    // These arguments mirror the options set below field by field. The C++ "\\n" passes a literal
    // backslash-n inside single quotes, which the test expects the program to turn into the real
    // line break used below.
    ASSERT_EQ(RunProgram("--text '水印\\nShop' --font 'Noto Sans CJK SC' --font-size 40 --bold --colour FFEE00 "
                         "--outline 2,102030 --shadow --angle -20 --tile --gap 5% -t 30 -o " +
                         (folder_ / "cli").string() + " " + in),
              0)
        << ReadBytes(folder_ / "stderr.txt").data();

    BatchOptions options;
    options.textMark = {"水印\nShop", "Noto Sans CJK SC", 40, true, 0xFFEE00, 2, 0x102030, true};
    options.angle = -20;
    options.tile = true;
    options.gap.percent = 5;
    options.transparency = 30;
    options.inputs = {in};
    options.outputFolder = (folder_ / "run").string();
    Result<SharedPicture> drawn = RenderTextMark(options.textMark);
    ASSERT_TRUE(drawn) << drawn.reason();
    Result<SharedPicture> turned = TurnMark(drawn.value(), options.angle);
    ASSERT_TRUE(turned) << turned.reason();
    SilentReporter reporter;
    // The in-process run gets the already turned picture.
    ASSERT_EQ(ExitStatus(RunBatch(options, reporter, nullptr, turned.value())), 0);

    const std::vector<char> fromProgram = ReadBytes(folder_ / "cli" / "tee.jpg");
    EXPECT_FALSE(fromProgram.empty());
    // Equal bytes show that the command-line path draws, turns and lays the text exactly like the
    // in-process run.
    EXPECT_EQ(fromProgram, ReadBytes(folder_ / "run" / "tee.jpg"));
}

TEST_F(BatchTextOption, TextThatCannotBeDrawnEndsTheRunAsBadArguments) {
    EXPECT_EQ(RunProgram("--text Mark --font 'No Such Face' -o " + (folder_ / "out").string() + " " +
                         (folder_ / "in").string()),
              2 << 8);
    const std::vector<char> message = ReadBytes(folder_ / "stderr.txt");
    EXPECT_NE(std::string(message.begin(), message.end()).find("not installed"), std::string::npos);
    // The failure comes before any output is written.
    EXPECT_FALSE(fs::exists(folder_ / "out"));
}

}  // namespace
}  // namespace quorvane
