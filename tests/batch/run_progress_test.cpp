/*
 * Checks two pieces of progress reporting: RunProgress turns counts of finished files and elapsed
 * seconds into a rate and a time left, and ProgressReporter writes one line per file with control
 * characters in file names escaped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "batch/progress_reporter.h"
#include "batch/run_progress.h"

namespace quorvane {
namespace {

TEST(RunProgress, RateAndTimeLeftCountOnlyFilesAWorkerTookOn) {
    struct Case {
        const char* what;
        size_t total, refused, worked;
        double elapsed;
        double filesPerSecond;
        std::optional<double> secondsLeft;
    };
    // Worked numbers: a steady run does 4 files in 2 seconds, so 2 per second, and the 6 left take
    // 3 seconds; with 4 refusals first, 2 worked files in 2 seconds give 1 per second and the 4
    // still left take 4 seconds. With no rate yet the time left is unknown, unless nothing is
    // left, which reads as 0.
    const Case cases[] = {
        {"nothing done yet", 10, 0, 0, 1.0, 0, std::nullopt},
        {"no time has passed", 10, 0, 0, 0, 0, std::nullopt},
        {"a steady run", 10, 0, 4, 2.0, 2.0, 3.0},
        // Refusals are done at once: counting them would promise a speed no worker reaches.
        {"refusals before the run", 10, 4, 2, 2.0, 1.0, 4.0},
        {"only refusals so far", 10, 4, 0, 0.5, 0, std::nullopt},
        {"all refused", 3, 3, 0, 0.1, 0, 0.0},
        {"finished", 5, 1, 4, 4.0, 1.0, 0.0},
        {"an empty run", 0, 0, 0, 0, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunProgress progress;
        progress.Started(c.total);
        // Refusals are reported as failures with no output path, and all come before any worked
        // file.
        for (size_t i = 0; i < c.refused; ++i) progress.FileDone({"in", "", FileStatus::Failed, "refused"});
        for (size_t i = 0; i < c.worked; ++i) progress.FileDone({"in", "out", FileStatus::Written, ""});
        const ProgressEstimate estimate = progress.At(c.elapsed);
        EXPECT_EQ(estimate.done, c.refused + c.worked);
        EXPECT_EQ(estimate.total, c.total);
        EXPECT_DOUBLE_EQ(estimate.filesPerSecond, c.filesPerSecond);
        EXPECT_EQ(estimate.secondsLeft, c.secondsLeft);
    }
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

// A file name holding a line break or an escape sequence can neither split a progress
// line nor steer the terminal.
TEST(ProgressReporter, ControlCharactersInNamesAreShownEscaped) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* stream = open_memstream(&text, &size);
    ASSERT_NE(stream, nullptr);
    ProgressReporter reporter(stream, false);
    reporter.Started(1);
    reporter.FileDone({"in/a\nb\x1b[2J.jpg", "out/a\tb.jpg", FileStatus::Written, "", 0.1, "whole"});
    // Closing the stream is what makes text and size final before they are read.
    std::fclose(stream);
    const std::string shown(text, size);
    std::free(text);
    EXPECT_NE(shown.find("in/a\\nb\\x1b[2J.jpg -> out/a\\tb.jpg"), std::string::npos) << shown;
    // Exactly one line break: the one that ends the file's line.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1);
}

}  // namespace
}  // namespace quorvane
