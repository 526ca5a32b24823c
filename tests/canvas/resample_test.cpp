/*
 * Tests ResamplePicture on tiny pictures: shrinking averages the source area under each new pixel,
 * enlarging blends neighbouring pixels, and colour is weighted by opacity. Each result is
 * flattened into a byte vector and compared whole. The fourth byte is transparency, so 0 is opaque
 * and 255 is fully transparent.
 */
#include "canvas/resample.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_pictures.h"

namespace quorvane {
namespace {

using namespace testing_pictures;

// Copies byteSize bytes from data(), so two pictures compare equal only if all their channels
// match.
std::vector<uint8_t> Bytes(const Picture& picture) {
    return std::vector<uint8_t>(picture.data(), picture.data() + picture.byteSize());
}

TEST(ResampleTest, AveragesAreasWhenShrinking) {
    // Four pixels onto two: (0 + 100) / 2 = 50 and (200 + 50) / 2 = 125.
    SharedPicture source = MakePicture(4, 1, {{0, 0, 0, 0}, {100, 0, 0, 0}, {200, 0, 0, 0}, {50, 0, 0, 0}});
    auto half = ResamplePicture(*source, 2, 1);
    EXPECT_EQ(Bytes(*half), (std::vector<uint8_t>{50, 0, 0, 0, 125, 0, 0, 0}));
    // Three source pixels onto two: the middle one is split between both.
    SharedPicture three = MakePicture(3, 1, {{0, 0, 0, 0}, {90, 0, 0, 0}, {180, 0, 0, 0}});
    // Each new pixel covers 1.5 source pixels: (0 + 0.5 × 90) / 1.5 = 30 and (0.5 × 90 + 180) /
    // 1.5 = 150.
    EXPECT_EQ(Bytes(*ResamplePicture(*three, 2, 1)), (std::vector<uint8_t>{30, 0, 0, 0, 150, 0, 0, 0}));
}

TEST(ResampleTest, InterpolatesWhenEnlarging) {
    // With the new pixel centres at -0.25, 0.25, 0.75 and 1.25 source rows, the expected bytes 0,
    // 50, 150 and 200 follow, and the ends hold the edge values.
    SharedPicture source = MakePicture(1, 2, {{0, 0, 0, 0}, {200, 0, 0, 0}});
    auto tall = ResamplePicture(*source, 1, 4);
    EXPECT_EQ(Bytes(*tall), (std::vector<uint8_t>{0, 0, 0, 0, 50, 0, 0, 0, 150, 0, 0, 0, 200, 0, 0, 0}));
}

TEST(ResampleTest, TransparentPixelsLendNoColour) {
    // Opaque red next to fully transparent black: half opacity, still full red.
    SharedPicture source = MakePicture(2, 1, {{0, 0, 255, 0}, {0, 0, 0, 255}});
    EXPECT_EQ(Bytes(*ResamplePicture(*source, 1, 1)), (std::vector<uint8_t>{0, 0, 255, 127}));
    // A fully transparent picture gives transparent black at any size, whatever colour its
    // transparent pixels held.
    SharedPicture clear = SolidPicture(4, 4, {9, 9, 9, 255});
    EXPECT_EQ(Bytes(*ResamplePicture(*clear, 3, 5)), Bytes(*SolidPicture(3, 5, {0, 0, 0, 255})));
}

TEST(ResampleTest, KeepsAUniformPictureUniformInEveryDirection) {
    SharedPicture source = SolidPicture(7, 5, {10, 20, 30, 40});
    // Covers shrinking both sides, enlarging both, mixed directions, and one side kept.
    for (auto [w, h] : {std::pair{3, 2}, {20, 11}, {3, 9}, {7, 1}})
        EXPECT_EQ(Bytes(*ResamplePicture(*source, w, h)), Bytes(*SolidPicture(w, h, {10, 20, 30, 40}))) << w << "x" << h;
}

}  // namespace
}  // namespace quorvane
