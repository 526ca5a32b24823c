#include "gbk_text.h"

#include <gtest/gtest.h>

#include "gbk_encode.h"

namespace quorvane {
namespace {

TEST(GbkToUtf8, ConvertsChineseAndFullWidthText) {
    EXPECT_EQ(GbkToUtf8(Gbk("最新版本：１．１ beta")), "最新版本：１．１ beta");
    EXPECT_EQ(GbkToUtf8(""), "");
}

TEST(GbkToUtf8, ReplacesInvalidBytesAndGoesOn) {
    // 0xFF is never part of a GBK character; 0xB0 at the end lacks its trail byte.
    EXPECT_EQ(GbkToUtf8("a\xFF" + Gbk("版") + "\xB0"), "a\xEF\xBF\xBD版\xEF\xBF\xBD");
}

}  // namespace
}  // namespace quorvane
