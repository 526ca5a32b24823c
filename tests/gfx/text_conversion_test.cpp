/*
 * Checks that ToWideText turns UTF-8 into a NUL-terminated UTF-16 QString and FromWideText turns
 * it back, including a null pointer and a byte that is not valid UTF-8.
 */
#include "text_conversion.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(TextConversion, Utf8AndUtf16RoundTrip) {
    const std::string text = "By:Tessaloom  图片打水印";
    const QString wide = ToWideText(text);
    // The 12 characters of "By:Tessaloom", two spaces and five CJK characters each take one UTF-16
    // unit, so the count is 12 + 2 + 5 = 19.
    EXPECT_EQ(wide.size(), 19);
    EXPECT_EQ(wide.utf16()[wide.size()], 0) << "NUL-terminated";
    EXPECT_EQ(wide, QString::fromUtf16(u"By:Tessaloom  图片打水印"));
    EXPECT_EQ(FromWideText(reinterpret_cast<const char16_t*>(wide.utf16())), text);
    EXPECT_EQ(FromWideText(nullptr), "");
    // A lone 0xFF byte is never valid UTF-8, so it becomes a single U+FFFD replacement character.
    EXPECT_EQ(ToWideText("\xff"), QString(QChar(0xFFFD)));
}

}  // namespace
}  // namespace quorvane
