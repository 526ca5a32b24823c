#include <gtest/gtest.h>

#include <cstdint>

#include "picture/upright_picture.h"

namespace quorvane {
namespace {

// A 3 x 2 picture whose every pixel tells where it was stored: blue = x, green = y.
SharedPicture Coordinates() {
    auto picture = Picture::Allocate(3, 2);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x) {
            uint8_t* p = picture->row(y) + x * 4;
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = 7;
            p[3] = 0;
        }
    return picture;
}

struct StoredAt {
    int x, y;
};

StoredAt At(const Picture& picture, int32_t x, int32_t y) {
    const uint8_t* p = picture.row(y) + x * 4;
    return {p[0], p[1]};
}

// From the EXIF orientation table: which side the stored picture's first row and first
// column show on once upright. So the stored top-left and top-right corners land here
// (upright corners: TL, TR, BL, BR).
TEST(UprightPicture, EveryOrientationAsTheExifTableDescribes) {
    enum Corner { TL, TR, BL, BR };
    struct Case {
        int orientation;
        Corner storedTopLeft;   // where stored (0, 0) ends up
        Corner storedTopRight;  // where stored (2, 0) ends up
    };
    const Case cases[] = {
        {1, TL, TR},  // row 0 at the top, column 0 at the left
        {2, TR, TL},  // row 0 at the top, column 0 at the right
        {3, BR, BL},  // row 0 at the bottom, column 0 at the right
        {4, BL, BR},  // row 0 at the bottom, column 0 at the left
        {5, TL, BL},  // row 0 at the left, column 0 at the top
        {6, TR, BR},  // row 0 at the right, column 0 at the top
        {7, BR, TR},  // row 0 at the right, column 0 at the bottom
        {8, BL, TL},  // row 0 at the left, column 0 at the bottom
    };
    SharedPicture stored = Coordinates();
    for (const Case& c : cases) {
        SharedPicture upright = UprightPicture(stored, c.orientation);
        const bool turned = c.orientation >= 5;
        ASSERT_EQ(upright->width(), turned ? 2 : 3) << c.orientation;
        ASSERT_EQ(upright->height(), turned ? 3 : 2) << c.orientation;
        auto corner = [&](Corner k) {
            int32_t x = (k == TR || k == BR) ? upright->width() - 1 : 0;
            int32_t y = (k == BL || k == BR) ? upright->height() - 1 : 0;
            return At(*upright, x, y);
        };
        EXPECT_EQ(corner(c.storedTopLeft).x, 0) << c.orientation;
        EXPECT_EQ(corner(c.storedTopLeft).y, 0) << c.orientation;
        EXPECT_EQ(corner(c.storedTopRight).x, 2) << c.orientation;
        EXPECT_EQ(corner(c.storedTopRight).y, 0) << c.orientation;
        // Every pixel survives the turn exactly once.
        int seen[2][3] = {};
        for (int32_t y = 0; y < upright->height(); ++y)
            for (int32_t x = 0; x < upright->width(); ++x) {
                StoredAt s = At(*upright, x, y);
                ++seen[s.y][s.x];
                EXPECT_EQ(upright->row(y)[x * 4 + 2], 7);
            }
        for (auto& row : seen)
            for (int count : row) EXPECT_EQ(count, 1) << c.orientation;
    }
}

TEST(UprightPicture, UprightOrUnknownOrientationKeepsThePicture) {
    SharedPicture stored = Coordinates();
    EXPECT_EQ(UprightPicture(stored, 1), stored);
    EXPECT_EQ(UprightPicture(stored, 0), stored);
    EXPECT_EQ(UprightPicture(stored, 9), stored);
}

}  // namespace
}  // namespace quorvane
