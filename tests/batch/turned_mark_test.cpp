#include "batch/turned_mark.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_mark.h"

namespace quorvane {
namespace {

TEST(TurnedMark, NoTurnKeepsThePictureAndATurnTooLargeIsRefused) {
    const SharedPicture mark = testing_files::TestMark();
    Result<SharedPicture> kept = TurnMark(mark, 0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept.value(), mark);
    Result<SharedPicture> quarter = TurnMark(mark, 90);
    ASSERT_TRUE(quarter);
    EXPECT_EQ(quarter.value()->width(), mark->height());

    // A long strip fits the limits lying down but not turned half way up.
    Result<SharedPicture> strip = TurnMark(Picture::Allocate(30000, 100), 45);
    ASSERT_FALSE(strip);
    EXPECT_NE(strip.reason().find("--angle"), std::string::npos) << strip.reason();
    EXPECT_FALSE(TurnMark(mark, std::nan("")));
}

}  // namespace
}  // namespace quorvane
