#include "text_between.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "gbk_encode.h"
#include "version_page.h"

namespace quorvane {
namespace {

struct TextBetweenCase {
    const char* name;
    std::string text;
    std::string opening;
    std::string closing;
    std::string expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TextBetweenCase& c, std::ostream* os) { *os << c.name; }


class TextBetweenTable : public testing::TestWithParam<TextBetweenCase> {};

TEST_P(TextBetweenTable, TakesThePartBetweenTheFirstOccurrences) {
    const TextBetweenCase& c = GetParam();
    EXPECT_EQ(TextBetween(c.text, c.opening, c.closing), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextBetweenTable,
    testing::Values(
        TextBetweenCase{"Plain", "a[x]b", "[", "]", "x"},
        TextBetweenCase{"FirstOpeningFirstClosingAfterIt", "]a[x]y[z]", "[", "]", "x"},
        TextBetweenCase{"CaseSensitive", "<P>a</p>", "<p>", "</p>", ""},
        TextBetweenCase{"ClosingMissing", "a[xyz", "[", "]", ""},
        TextBetweenCase{"ClosingRightAfterOpening", "a[]x]", "[", "]", ""},
        TextBetweenCase{"OpeningEndsText", "abc[", "[", "]", ""},
        TextBetweenCase{"OpeningMissing", "abc]def]", "[", "]", ""},
        TextBetweenCase{"EmptyText", "", "[", "]", ""},
        TextBetweenCase{"GbkKeysAndValue", Gbk("<p>最新版=１．１</p>"), Gbk("最新版="), "</p>", Gbk("１．１")},
        // C4 D7 | EE D0 | C2 B0 | E6 3D: the key's bytes D7 EE D0 C2 B0 E6 3D are there
        // from the second byte on, but every one of them is inside another character.
        TextBetweenCase{"KeyStraddlingCharactersDoesNotMatch",
                        std::string("\xC4").append(Gbk("最新版=2</p>")), Gbk("最新版="), "</p>", ""},
        TextBetweenCase{"KeyAfterTheStraddleStillMatches",
                        std::string("\xC4").append(Gbk("最新版=2</p>最新版=3</p>")), Gbk("最新版="), "</p>", "3"},
        // The closing "</p>" hides behind the lead byte 0xB0 and so is not found there.
        TextBetweenCase{"ClosingStraddlingCharactersDoesNotMatch", "[x\xB0</p>y</p>", "[", "</p>",
                        "x\xB0</p>y"},
        TextBetweenCase{"LeadByteAtTheEndStandsAlone", "[x\xB0", "[", "\xB0", "x"}),
    [](const testing::TestParamInfo<TextBetweenCase>& info) { return std::string(info.param.name); });

TEST(VersionPageMarks, AreTheGbkBytesOfThePublishedTexts) {
    EXPECT_EQ(kBlockStartMark, Gbk("////开始"));
    EXPECT_EQ(kBlockEndMark, Gbk("////结束"));
    EXPECT_EQ(kLatestVersionKey, Gbk("最新版="));
    EXPECT_EQ(kDownloadAddressKey, Gbk("下载地址="));
    EXPECT_EQ(kDownloadModeKey, Gbk("下载方式="));
    EXPECT_EQ(kMandatoryDownloadMode, Gbk("下载文件"));
}

}  // namespace
}  // namespace quorvane
