// The file dialog's "description|pattern" filter as the toolkit's dialog shows it.

#include <gtest/gtest.h>

#include "file_dialog.h"

namespace quorvane {
namespace {

TEST(FileDialogFilter, PairsBecomeOneEntryEachWithSpaceSeparatedPatterns) {
    struct Case {
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"图像文件|*.bmp;*.jpg;*.gif;*.png", {QString::fromUtf8("图像文件 (*.bmp *.jpg *.gif *.png)")}},
        {"PNG文件|*.png|JPG文件|*.jpg", {QString::fromUtf8("PNG文件 (*.png)"), QString::fromUtf8("JPG文件 (*.jpg)")}},
        {"", {}},
        {"dangling", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileDialogObject::NameFilters(QString::fromUtf8(c.filter)), c.expected) << c.filter;
    }
}

}  // namespace
}  // namespace quorvane
