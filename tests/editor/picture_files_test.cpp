// Which file names the editor offers to open and takes from a drop.

#include <gtest/gtest.h>

#include "editor/picture_files.h"

namespace quorvane {
namespace {

TEST(PictureFileNames, EveryEndingThePictureReadersTakeInAnyCase) {
    struct Case {
        const char* name;
        bool picture;
    };
    const Case cases[] = {
        {"/shop/item.bmp", true}, {"item.JPG", true},     {"item.jpeg", true},      {"item.Jpe", true},
        {"item.jfif", true},      {"item.gif", true},     {"item.PNG", true},       {"item.png.txt", false},
        {"item.tif", false},      {"item", false},        {"item.", false},         {"/shop.png/item", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPictureFileName(c.name), c.picture) << c.name;
}

}  // namespace
}  // namespace quorvane
