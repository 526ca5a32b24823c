#include "canvas/rect_union.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvane {
namespace {

constexpr int kGrid = 24;

// How often each cell of the grid is covered by `rects`.
std::vector<int> CoverCounts(const std::vector<CanvasRect>& rects) {
    std::vector<int> counts(kGrid * kGrid, 0);
    for (const CanvasRect& rect : rects)
        for (int32_t y = rect.y; y < rect.bottom(); ++y)
            for (int32_t x = rect.x; x < rect.right(); ++x) ++counts[size_t(y * kGrid + x)];
    return counts;
}

// The pieces cover each cell of the union exactly once, and nothing else.
TEST(RectUnionTest, PiecesCoverTheUnionOnce) {
    const std::vector<std::vector<CanvasRect>> cases = {
        {},
        {{2, 3, 5, 4}},
        {{2, 2, 8, 6}, {4, 3, 8, 6}},                // a drag step: old and new place
        {{0, 0, 4, 4}, {4, 0, 4, 4}, {0, 4, 8, 2}},  // touching on both axes
        {{1, 1, 20, 20}, {5, 5, 3, 3}},              // one inside the other
        {{5, 5, 3, 3}, {1, 1, 20, 20}},
        {{0, 0, 3, 3}, {10, 10, 3, 3}, {0, 10, 3, 3}, {10, 0, 3, 3}, {2, 2, 9, 9}},
        {{3, 0, 2, 24}, {0, 3, 24, 2}, {0, 0, 0, 5}, {7, 7, 5, -1}},  // a cross; empty ones add nothing
    };
    for (const std::vector<CanvasRect>& rects : cases) {
        RectUnion united;
        for (const CanvasRect& rect : rects) united.Add(rect);
        std::vector<int> expected = CoverCounts(rects);
        for (int& count : expected) count = count > 0 ? 1 : 0;
        EXPECT_EQ(CoverCounts(united.Rects()), expected) << "case of " << rects.size() << " rectangles";
        EXPECT_EQ(united.empty(), united.Rects().empty());
    }
}

// Neighbours merge, so that a drag's two places stay three pieces however often they are
// added, and a clear starts afresh.
TEST(RectUnionTest, MergesWhatItCanAndClears) {
    RectUnion united;
    for (int i = 0; i < 5; ++i) {
        united.Add({2, 2, 8, 6});
        united.Add({4, 3, 8, 6});
    }
    EXPECT_EQ(united.Rects().size(), 3u);
    united.Add({0, 0, 20, 20});
    EXPECT_EQ(united.Rects(), (std::vector<CanvasRect>{{0, 0, 20, 20}}));
    united.Clear();
    EXPECT_TRUE(united.empty());
}

}  // namespace
}  // namespace quorvane
