#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "batch/json_report.h"

namespace quorvane {
namespace {

TEST(JsonString, EscapesWhatJsonMustAndReplacesWhatIsNotUtf8) {
    struct Case {
        std::string bytes;
        std::string json;
    };
    const Case cases[] = {
        {"shop/shirt 1.jpg", R"("shop/shirt 1.jpg")"},
        {"say \"hi\"\\", R"("say \"hi\"\\")"},
        {"line\nbreak\ttab\r\x01\x1f", R"("line\nbreak\ttab\r\u0001\u001f")"},
        {"衬衫/ü.jpg", "\"衬衫/ü.jpg\""},       // UTF-8 stays as it is
        {"\xF0\x9F\x91\x95.png", "\"\xF0\x9F\x91\x95.png\""},  // four bytes: outside the BMP
        {"b\xff.jpg", R"("b\ufffd.jpg")"},   // a byte that never starts UTF-8
        {"\xc3", R"("\ufffd")"},              // cut short at the end
        {"\xc0\xaf", R"("\ufffd\ufffd")"},    // overlong form of '/'
        {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},  // a surrogate
        {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // past U+10FFFF
        {std::string("nul\0in", 6), R"("nul\u0000in")"},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonString(c.bytes), c.json) << c.bytes;
}

// The report as a reading program sees it: one line per input, and a name that is not
// UTF-8 also as its exact bytes.
TEST(JsonReport, WritesOneCompleteLinePerInput) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* stream = open_memstream(&text, &size);
    ASSERT_NE(stream, nullptr);
    JsonReport report(stream);
    report.FileDone({"in/a.jpg", "out/a.jpg", FileStatus::Written, "", 0.25, "blocks"});
    report.FileDone({"in/b\xff.jpg", "", FileStatus::Failed, "file is empty", 0});
    report.FileDone({"in/a-marked.jpg", "", FileStatus::Skipped, "earlier output", 0});
    report.Finished({});
    std::fclose(stream);
    const std::string lines(text, size);
    std::free(text);
    EXPECT_EQ(lines,
              "{\"input\":\"in/a.jpg\",\"output\":\"out/a.jpg\",\"status\":\"written\",\"reason\":\"\",\"seconds\":0.250,"
              "\"path\":\"blocks\"}\n"
              "{\"input\":\"in/b\\ufffd.jpg\",\"input_base64\":\"aW4vYv8uanBn\",\"output\":\"\",\"status\":\"failed\","
              "\"reason\":\"file is empty\",\"seconds\":0.000,\"path\":\"\"}\n"
              "{\"input\":\"in/a-marked.jpg\",\"output\":\"\",\"status\":\"skipped\",\"reason\":\"earlier output\","
              "\"seconds\":0.000,\"path\":\"\"}\n");
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

// A report with lines missing must not pass for a whole one: a full disk is noticed.
TEST(JsonReport, AFailedWriteIsKept) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    JsonReport report(full);
    EXPECT_EQ(report.error(), "");
    report.FileDone({"a.jpg", "out/a.jpg", FileStatus::Written, "", 0.1, "whole"});
    report.Finished({});
    EXPECT_NE(report.error(), "");
    std::fclose(full);
}

}  // namespace
}  // namespace quorvane
