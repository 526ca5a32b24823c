/*
 * Tables for ReadVersionNumber, which reads a leading decimal number from GBK text, and
 * IsNewerVersion, which compares a latest version text with a current one. The first table shows
 * that ASCII and full-width blanks are skipped and that full-width digits, points and signs count
 * like their ASCII forms, even when mixed. Reading stops at the first character that cannot
 * continue the number, and text that does not begin with a number reads as 0. The second table
 * shows that the latest version must exceed the current one by more than a small margin.
 */
#include "version_number.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "gbk_encode.h"
#include "version_page.h"

namespace quorvane {
namespace {

struct VersionCase {
    const char* name;
    std::string gbkText;
    // Compared with EXPECT_DOUBLE_EQ, so 1.1 read from full-width digits matches the literal 1.1
    // within a few units in the last place.
    double expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }


class VersionNumberTable : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionNumberTable, ReadsTheNumberAtTheStart) {
    const VersionCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ReadVersionNumber(c.gbkText), c.expected);
}

// Reading stops early in several cases: "1.0.2" stops at the second point, "1e5" reads as 1
// because exponents are not read, and a lone lead byte after "1" still gives 1. A sign must be
// followed directly by a digit or point, so "- 1" and "+-1" read as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionNumberTable,
    testing::Values(VersionCase{"Decimal", "1.1", 1.1},
                    VersionCase{"Integer", "1", 1.0},
                    VersionCase{"LeadingBlanks", " \t 2.5", 2.5},
                    VersionCase{"LeadingFullWidthBlank", Gbk("　3"), 3.0},
                    VersionCase{"FullWidthDigitsAndPoint", Gbk("１．１"), 1.1},
                    VersionCase{"MixedWidths", Gbk("1．2３"), 1.23},
                    VersionCase{"FullWidthPlus", Gbk("＋２"), 2.0},
                    VersionCase{"FullWidthMinus", Gbk("－１．５"), -1.5},
                    VersionCase{"AsciiMinus", "-0.5", -0.5},
                    VersionCase{"TwoPointsStopAtTheSecond", "1.0.2", 1.0},
                    VersionCase{"MarkupAfterTheNumber", "1.1 <b>new</b>", 1.1},
                    VersionCase{"TrailingPoint", "7.", 7.0},
                    VersionCase{"LeadingPoint", ".5", 0.5},
                    VersionCase{"NoExponent", "1e5", 1.0},
                    VersionCase{"BeginsWithALetter", "v1.2", 0.0},
                    VersionCase{"BeginsWithAChineseCharacter", Gbk("版1.2"), 0.0},
                    VersionCase{"SignOnly", "-", 0.0},
                    VersionCase{"PointOnly", ".", 0.0},
                    VersionCase{"TwoSigns", "+-1", 0.0},
                    VersionCase{"BlankAfterSign", "- 1", 0.0},
                    VersionCase{"Empty", "", 0.0},
                    VersionCase{"UnrelatedFullWidthCharacter", Gbk("１Ａ2"), 1.0},
                    VersionCase{"LoneLeadByte", "1\xA3", 1.0}),
    [](const testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

struct NewerCase {
    const char* latest;
    bool newer;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const NewerCase& c, std::ostream* os) { *os << c.latest; }


class NewerVersionTable : public testing::TestWithParam<NewerCase> {};

// The current version is fixed at 1.0. "1.00000001" falls within the margin, while "1.0000002"
// exceeds it.
TEST_P(NewerVersionTable, NeedsMoreThanTheMarginOverTheCurrentVersion) {
    EXPECT_EQ(IsNewerVersion(GetParam().latest, "1.0"), GetParam().newer) << GetParam().latest;
}

// An empty latest text reads as 0, so it is never newer.
INSTANTIATE_TEST_SUITE_P(Cases, NewerVersionTable,
                         testing::Values(NewerCase{"1.0", false}, NewerCase{"1", false},
                                         NewerCase{"1.00000001", false}, NewerCase{"0.9", false},
                                         NewerCase{"", false}, NewerCase{"1.0000002", true},
                                         NewerCase{"1.01", true}, NewerCase{"2", true}));

}  // namespace
}  // namespace quorvane
