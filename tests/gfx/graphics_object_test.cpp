/*
 * Checks how the drawing context puts pens, brushes, pictures and text onto an offscreen surface,
 * and which status each failing call stores in the shared drawing state. DrawingTest gives every
 * test a white 200 by 60 surface with `graphics_` already bound to it. The sentinel status is
 * written again after binding, so a test sees only what its own calls stored. Results are read
 * from a copy of the pixels, usually through InkBounds against white, and from LastStatus.
 * TextTest adds a size 12 font, a black brush and a format measuring trailing spaces. Its InkOf
 * helper clears the surface before each string, so the bounds cover that string alone.
 */
#include "graphics_object.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <functional>
#include <vector>

#include "brush_object.h"
#include "embedded_resources.h"
#include "font_family_object.h"
#include "font_object.h"
#include "gdi_status.h"
#include "gfx_test_support.h"
#include "image_attributes_object.h"
#include "image_object.h"
#include "offscreen_surface.h"
#include "pen_object.h"
#include "region_object.h"
#include "string_format_object.h"

namespace quorvane {
namespace {

using test::InkBounds;
using test::kUntouchedStatus;
using test::LastStatus;

// A white surface with a context over it.
class DrawingTest : public test::GfxTest {
protected:
    void SetUp() override {
        test::GfxTest::SetUp();
        // White is filled before binding because every ink check in these tests measures against a
        // white background.
        surface_.pixels().fill(Qt::white);
        ASSERT_TRUE(graphics_.CreateFromHdc(&surface_));
        // The sentinel is written again after binding so that any status stored by CreateFromHdc
        // cannot pass for one stored by the test's own calls.
        CurrentDrawingState().lastStatus = kUntouchedStatus;
    }

    // The surface as drawn so far (the context keeps drawing afterwards).
    QImage Pixels() const { return surface_.pixels().copy(); }

    OffscreenSurface surface_{200, 60};
    GraphicsObject graphics_;
};

// The status is not reset between releases, so a status stored by any earlier release would also
// fail the later checks.
TEST_F(DrawingTest, ReleasingEmptyObjectsFailsWithoutTouchingTheStatus) {
    GraphicsObject graphics;
    BrushObject brush;
    PenObject pen;
    FontObject font;
    StringFormatObject format;
    FontFamilyObject family;
    RegionObject region;
    ImageAttributesObject attributes;
    ImageObject image;
    const std::vector<std::pair<const char*, std::function<bool()>>> releases = {
        {"graphics", [&] { return graphics.Delete(); }},
        {"brush", [&] { return brush.Delete(); }},
        {"pen", [&] { return pen.Delete(); }},
        {"font", [&] { return font.Delete(); }},
        {"string format", [&] { return format.Delete(); }},
        {"font family", [&] { return family.Delete(); }},
        {"region", [&] { return region.Delete(); }},
        {"image attributes", [&] { return attributes.Dispose(); }},
        {"image", [&] { return image.Dispose(); }},
    };
    for (const auto& [name, release] : releases) {
        EXPECT_FALSE(release()) << name;
        EXPECT_EQ(LastStatus(), kUntouchedStatus) << name;
    }
}

// Creating a solid brush on a brush that already holds one replaces it. The colour read back is
// green, not black.
TEST_F(DrawingTest, FullObjectsReleaseOnceAndSucceed) {
    BrushObject brush;
    ASSERT_TRUE(brush.CreateSolid(0xFF000000));
    ASSERT_TRUE(brush.CreateSolid(0xFF00FF00));  // replaces the first
    EXPECT_EQ(brush.GetNativeHandle()->color(), QColor(0, 255, 0));
    // The status is reset here so that the Ok checked next can only come from Delete.
    CurrentDrawingState().lastStatus = kUntouchedStatus;
    EXPECT_TRUE(brush.Delete());
    EXPECT_EQ(LastStatus(), kStatusOk);
    EXPECT_EQ(brush.GetNativeHandle(), nullptr);
}

// There are three refusals, each with its own status: no surface, a surface already bound to
// `graphics_`, and a surface with no pixels.
TEST_F(DrawingTest, ContextNeedsAFreeSurfaceWithPixels) {
    GraphicsObject other;
    EXPECT_FALSE(other.CreateFromHdc(nullptr));
    EXPECT_EQ(LastStatus(), kStatusInvalidParameter);
    EXPECT_FALSE(other.CreateFromHdc(&surface_));
    EXPECT_EQ(LastStatus(), kStatusObjectBusy);
    OffscreenSurface none(0, 0);
    EXPECT_FALSE(other.CreateFromHdc(&none));
    EXPECT_EQ(LastStatus(), kStatusGenericError);
    // A context made again over its own surface gives up the old one first.
    EXPECT_TRUE(graphics_.CreateFromHdc(&surface_));
}

// A rectangle at (2, 3) of size 5 by 4 has its outline on columns 2 to 7 and rows 3 to 7. That
// makes 6 columns by 5 rows. Top and bottom rows give 6 pixels each, and the side columns give the
// 3 rows between them, so 12 + 6 = 18 black pixels. The interior stays white.
TEST_F(DrawingTest, OnePixelPenInWorldUnitsStrokesOnePixel) {
    PenObject pen;
    ASSERT_TRUE(pen.CreatePen(0xFF000000, 1));
    ASSERT_TRUE(graphics_.DrawRectangle(pen, 2, 3, 5, 4));
    const QImage pixels = Pixels();
    EXPECT_EQ(InkBounds(pixels, Qt::white), QRect(QPoint(2, 3), QPoint(7, 7)));
    int black = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) black += pixels.pixelColor(x, y) == Qt::black;
    }
    EXPECT_EQ(black, 2 * 6 + 2 * 3) << "a closed one-pixel outline of 6 x 5 pixels";
    EXPECT_EQ(pixels.pixelColor(4, 5), Qt::white);
}

TEST_F(DrawingTest, WidePenIsCentredOnTheOutline) {
    PenObject pen;
    ASSERT_TRUE(pen.CreatePen(0xFF000000, 4));
    ASSERT_TRUE(graphics_.DrawRectangle(pen, 2, 2, 100, 4));
    const QImage pixels = Pixels();
    // Top edge at y 2 covers rows 0 to 3, bottom edge at y 6 rows 4 to 7.
    for (int y = 0; y < 8; ++y) EXPECT_EQ(pixels.pixelColor(50, y), Qt::black) << y;
    // Row 8 is just past the bottom edge's band, which ends at row 7.
    EXPECT_EQ(pixels.pixelColor(50, 8), Qt::white);
}

// On a denser surface an aliased outline covers every device pixel of exactly the window
// pixels it covers on a plain one, whatever the parity of its width in either.
TEST_F(DrawingTest, AliasedOutlineCoversTheSameWindowPixelsAtAnyDensity) {
    // Each width is drawn once on a plain 30 by 24 surface and once on a denser one. Each dense
    // device pixel is then compared with the plain pixel found by integer division. With ratio 3,
    // device pixel (17, 8) must match window pixel (5, 2).
    for (const int ratio : {2, 3}) {
        for (const float width : {1.0f, 2.0f, 3.0f, 4.0f}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", width " << width);
            QImage drawn[2];
            int index = 0;
            for (const qreal surfaceRatio : {qreal(1), qreal(ratio)}) {
                OffscreenSurface surface(30, 24, surfaceRatio);
                surface.pixels().fill(Qt::white);
                GraphicsObject graphics;
                PenObject pen;
                ASSERT_TRUE(graphics.CreateFromHdc(&surface));
                ASSERT_TRUE(pen.CreatePen(0xFF000000, width));
                ASSERT_TRUE(graphics.DrawRectangle(pen, 6, 5, 15, 11));
                graphics.Delete();
                drawn[index++] = surface.pixels().copy();
            }
            int wrong = 0;
            for (int y = 0; y < drawn[1].height(); ++y) {
                for (int x = 0; x < drawn[1].width(); ++x) {
                    wrong += drawn[1].pixel(x, y) != drawn[0].pixel(x / ratio, y / ratio);
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// A width of 1 in inches becomes 96 device units, so the pen converts at 96 per inch. Unit 9 is
// refused, and the pen holds no handle afterwards.
TEST_F(DrawingTest, PenRefusesNegativeWidthsAndUnknownUnits) {
    PenObject pen;
    EXPECT_FALSE(pen.CreatePen(0xFF000000, -1));
    EXPECT_EQ(LastStatus(), kStatusInvalidParameter);
    EXPECT_FALSE(pen.CreatePen(0xFF000000, 1, 9));
    EXPECT_EQ(pen.GetNativeHandle(), nullptr);
    ASSERT_TRUE(pen.CreatePen(0xFF000000, 1, kUnitInch));
    EXPECT_DOUBLE_EQ(pen.GetNativeHandle()->widthF(), 96.0);
}

// A brush with alpha 0 must leave every pixel exactly as it was.
TEST_F(DrawingTest, FillBlendsByTheBrushAlpha) {
    surface_.pixels().fill(QColor(10, 200, 30));
    const QImage before = Pixels();
    BrushObject clear;
    ASSERT_TRUE(clear.CreateSolid(0x00FF0000));
    ASSERT_TRUE(graphics_.FillRectangle(clear, 0, 0, 200, 60));
    EXPECT_EQ(Pixels(), before);

    surface_.pixels().fill(Qt::white);
    BrushObject half;
    // Alpha 0x80 is 128. Black at 128 over white leaves 255 × 127 / 255 = 127 in each channel,
    // hence the tolerance of one. The ink must also match the filled rectangle exactly, with no
    // spill from antialiasing.
    ASSERT_TRUE(half.CreateSolid(0x80000000));
    ASSERT_TRUE(graphics_.FillRectangle(half, 2, 3, 4, 5));
    const QImage pixels = Pixels();
    EXPECT_EQ(InkBounds(pixels, Qt::white), QRect(2, 3, 4, 5));
    EXPECT_NEAR(pixels.pixelColor(3, 4).red(), 127, 1);
}

// The status is reset before each call, so every failing draw must store invalid parameter itself.
// The surface must stay white after all five. After that, an unbound context refuses both to fill
// and to set a smoothing mode. The bound context refuses mode 5.
TEST_F(DrawingTest, DrawingWithEmptyObjectsDrawsNothing) {
    BrushObject brush;
    PenObject pen;
    FontObject font;
    ImageObject image;
    ASSERT_TRUE(font.CreateFromName("宋体", 12));
    BrushObject black;
    ASSERT_TRUE(black.CreateSolid(0xFF000000));
    // A default-constructed font holds no handle. Together with a valid black brush, this isolates
    // the missing font as the cause of failure.
    const FontObject noFont;
    const std::vector<std::pair<const char*, std::function<bool()>>> draws = {
        {"fill", [&] { return graphics_.FillRectangle(brush, 0, 0, 50, 50); }},
        {"outline", [&] { return graphics_.DrawRectangle(pen, 0, 0, 50, 50); }},
        {"text without brush",
         [&] {
             return graphics_.DrawString("ab", font, brush, {5, 5, 0, 0});
         }},
        {"text without font",
         [&] {
             return graphics_.DrawString("ab", noFont, black, {5, 5, 0, 0});
         }},
        {"image", [&] { return graphics_.DrawImage(image, 0, 0, 50, 50); }},
    };
    for (const auto& [name, draw] : draws) {
        CurrentDrawingState().lastStatus = kUntouchedStatus;
        EXPECT_FALSE(draw()) << name;
        EXPECT_EQ(LastStatus(), kStatusInvalidParameter) << name;
    }
    EXPECT_TRUE(InkBounds(Pixels(), Qt::white).isEmpty());

    GraphicsObject none;
    EXPECT_FALSE(none.FillRectangle(black, 0, 0, 5, 5));
    EXPECT_EQ(LastStatus(), kStatusInvalidParameter);
    EXPECT_FALSE(none.SetSmoothingMode(kSmoothingModeHighQuality));
    EXPECT_TRUE(graphics_.SetSmoothingMode(kSmoothingModeHighQuality));
    EXPECT_FALSE(graphics_.SetSmoothingMode(5));
}

TEST_F(DrawingTest, PictureBlendsByItsOwnAlpha) {
    // On black, each channel that is left equals the picture's colour scaled by its alpha.
    surface_.pixels().fill(Qt::black);
    ImageObject hover;
    ASSERT_TRUE(hover.LoadFromBytes(CloseButtonHoverImage()));
    ASSERT_TRUE(graphics_.DrawImage(hover, 0, 0, 39, 19));
    // The field is red 241, 50, 50 at alpha 205; over black that leaves 241 * 205 / 255.
    const QColor field = Pixels().pixelColor(3, 3);
    EXPECT_NEAR(field.red(), 194, 2);
    EXPECT_NEAR(field.green(), 40, 2);
}

TEST_F(DrawingTest, SourceBeyondThePictureIsCutAndTheDestinationShrinks) {
    // A fresh surface starts black, as the surface tests check, so rows the picture never reaches
    // read black.
    OffscreenSurface window(800, 600);
    GraphicsObject g;
    ASSERT_TRUE(g.CreateFromHdc(&window));
    ImageObject background;
    ASSERT_TRUE(background.LoadFromBytes(BackgroundImage()));
    ASSERT_TRUE(g.DrawImagePart(background, 0, 0, 800, 600, 0, 5, 800, 600));
    // 595 rows are left of the picture, so they fill 595 of the 600 destination rows.
    EXPECT_NE(window.pixels().pixelColor(400, 590), QColor(Qt::black));
    EXPECT_EQ(window.pixels().pixelColor(400, 598), QColor(Qt::black));
}

// A default-constructed attributes object must change nothing compared with passing none. The last
// check makes sure the icon drew something, so the equality is not between two blank surfaces.
TEST_F(DrawingTest, EmptyAttributesDrawLikeNone) {
    ImageObject icon;
    ASSERT_TRUE(icon.LoadFromBytes(NavIconShop()));
    ASSERT_TRUE(graphics_.DrawImagePart(icon, 0, 0, 64, 64, 0, 0, 64, 64));
    const QImage without = Pixels();
    surface_.pixels().fill(Qt::white);
    const ImageAttributesObject attributes;
    ASSERT_TRUE(graphics_.DrawImagePart(icon, 0, 0, 64, 64, 0, 0, 64, 64, kUnitPixel, &attributes));
    EXPECT_EQ(Pixels(), without);
    EXPECT_FALSE(InkBounds(without, Qt::white).isEmpty());
}

class TextTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        ASSERT_TRUE(font_.CreateFromName("宋体", 12));
        ASSERT_TRUE(black_.CreateSolid(0xFF000000));
        ASSERT_TRUE(format_.CreateFormat(kStringFormatMeasureTrailingSpaces));
    }

    // EXPECT rather than ASSERT is used because gtest's fatal assertions can only be used in
    // functions returning void.
    QRect InkOf(std::string_view text, FloatRect layout) {
        surface_.pixels().fill(Qt::white);
        EXPECT_TRUE(graphics_.DrawString(text, font_, black_, layout, &format_));
        return InkBounds(Pixels(), Qt::white);
    }

    FontObject font_;
    BrushObject black_;
    StringFormatObject format_;
};

// A layout of width and height 0 places the text at its corner without wrapping. A width over 150
// pixels shows the label stayed on one line, and a height under 20 shows there was no second line
// at size 12.
TEST_F(TextTest, ZeroLayoutDrawsTheWholeLabelOnOneLineFromItsCorner) {
    const QRect ink = InkOf("Quorvane  v1.0 图片水印 图片打水印", {5, 5, 0, 0});
    EXPECT_GE(ink.left(), 5);
    EXPECT_GE(ink.top(), 5);
    EXPECT_GT(ink.width(), 150) << "not wrapped";
    EXPECT_LT(ink.height(), 20) << "one line";
}

// With width 40 the ink must end by column 45, which is 5 + 40, and wrap onto a second line. A 20
// by 8 box clips the ink to columns 5 to 24 and rows 5 to 12.
TEST_F(TextTest, SizedLayoutWrapsAndClips) {
    const QRect narrow = InkOf("图片水印 优惠商品", {5, 5, 40, 0});
    EXPECT_LE(narrow.right(), 45);
    EXPECT_GT(narrow.height(), 20) << "wrapped onto a second line";

    const QRect clipped = InkOf("图片水印 优惠商品", {5, 5, 20, 8});
    EXPECT_LE(clipped.right(), 24);
    EXPECT_LE(clipped.bottom(), 12);
}

TEST_F(TextTest, NulEndsTheText) {
    using namespace std::string_view_literals;
    // The `sv` literal keeps the embedded NUL and the text after it. Drawing must still stop at
    // the NUL and give the same ink as the text before it.
    EXPECT_EQ(InkOf("图片\0水印"sv, {5, 5, 0, 0}), InkOf("图片", {5, 5, 0, 0}));
}

// The font given by the family name must resolve to a face that supports Simplified Chinese, at 12
// pixels. The Latin name of the family is also accepted.
TEST_F(TextTest, SongFamilyResolvesToAnInstalledChineseFace) {
    const QFontInfo info(*font_.GetNativeHandle());
    EXPECT_TRUE(
        QFontDatabase::writingSystems(info.family()).contains(QFontDatabase::SimplifiedChinese))
        << info.family().toStdString();
    EXPECT_EQ(info.pixelSize(), 12);
    FontObject simSun;
    EXPECT_TRUE(simSun.CreateFromName("SimSun", 12));
}

// The same unknown name gives two different statuses. The family object stores family-not-found,
// while the font object stores invalid parameter and stays empty. Drawing with that font then
// fails and leaves no ink.
TEST_F(TextTest, MissingFamilyLeavesTheFontEmptyAndTextUndrawn) {
    FontFamilyObject family;
    EXPECT_FALSE(family.CreateFromName("No Such Family Quorvane"));
    EXPECT_EQ(LastStatus(), kStatusFontFamilyNotFound);

    FontObject font;
    EXPECT_FALSE(font.CreateFromName("No Such Family Quorvane", 12));
    EXPECT_EQ(LastStatus(), kStatusInvalidParameter);
    EXPECT_EQ(font.GetNativeHandle(), nullptr);
    EXPECT_FALSE(graphics_.DrawString("abc", font, black_, {5, 5, 0, 0}));
    EXPECT_TRUE(InkBounds(Pixels(), Qt::white).isEmpty());
}

// Size 0 is refused and leaves no handle. The display unit is refused for fonts. 9 points at 96
// per inch is 9 × 96 / 72 = 12 pixels.
TEST_F(TextTest, FontRefusesSizesThatAreNotPositive) {
    FontObject font;
    EXPECT_FALSE(font.CreateFromName("宋体", 0));
    EXPECT_EQ(LastStatus(), kStatusInvalidParameter);
    EXPECT_EQ(font.GetNativeHandle(), nullptr);
    EXPECT_FALSE(font.CreateFromName("宋体", 12, kFontStyleRegular, kUnitDisplay));
    ASSERT_TRUE(font.CreateFromName("宋体", 9, kFontStyleBold, kUnitPoint));
    EXPECT_EQ(font.GetNativeHandle()->pixelSize(), 12);
    EXPECT_TRUE(font.GetNativeHandle()->bold());
}

}  // namespace
}  // namespace quorvane
