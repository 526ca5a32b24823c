// The full repaint at the design size and the element repaints, read back from the
// window's surface.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "chrome_fixture.h"
#include "chrome_painting.h"

namespace quorvane::test {
namespace {

// The alpha byte is masked off, so colours compare on red, green and blue only.
QRgb At(const OffscreenSurface& surface, int x, int y) { return surface.pixels().pixel(x, y) & 0xFFFFFF; }

// Whether `rect` of the surface holds a pixel of exactly `colour`.
bool Holds(const OffscreenSurface& surface, QRect rect, QRgb colour) {
    // Bottom and right are inclusive, so the whole rectangle is scanned.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (At(surface, x, y) == colour) return true;
        }
    }
    return false;
}

// The distance is the largest of the three absolute channel differences.
int ChannelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The largest channel distance between `actual` and `composed` blended over `clean`
// with a constant alpha, all three images of one size.
int WorstBlendDistance(const QImage& actual, const QImage& clean, const QImage& composed, int alpha) {
    // The blend rounds by adding 127 before dividing by 255. With white over black at alpha 44,
    // that is (255 * 44 + 127) / 255 = 44.
    int worst = 0;
    for (int y = 0; y < clean.height(); ++y) {
        for (int x = 0; x < clean.width(); ++x) {
            const QRgb under = clean.pixel(x, y);
            const QRgb over = composed.pixel(x, y);
            const auto mix = [&](int s, int d) { return (s * alpha + d * (255 - alpha) + 127) / 255; };
            const QRgb expected = qRgb(mix(qRed(over), qRed(under)), mix(qGreen(over), qGreen(under)),
                                       mix(qBlue(over), qBlue(under)));
            worst = std::max(worst, ChannelDistance(actual.pixel(x, y), expected));
        }
    }
    return worst;
}

// The hover picture composed over a clean background, as an independent path; the
// background's density decides the picture's resolution.
QImage ComposeOver(const QImage& clean, const ImageObject& picture, QSize logicalSize) {
    // Converting to RGB32 drops the alpha channel, so the composed picture comes out opaque like
    // the surfaces it is compared with.
    QImage composed = clean.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&composed);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), logicalSize), *picture.GetNativeHandle());
    return composed;
}

// The colour's low byte moves to the red position: 0x0000FF gives red 0xFF. Alpha 30 becomes the
// top byte 0x1E when it is used, and 0xFF when it is not. For 0xAB123456, the 0xAB is dropped and
// the three low bytes reverse to 0x563412.
TEST(ToArgbTest, SwapsRedAndBlueAndTakesAlphaOnlyWhenAsked) {
    EXPECT_EQ(ToArgb(0x0000FF, 255, UseAlpha::Yes), 0xFFFF0000u);
    EXPECT_EQ(ToArgb(0xC2C2C2, 30, UseAlpha::Yes), 0x1EC2C2C2u);
    EXPECT_EQ(ToArgb(0xC2C2C2, 30, UseAlpha::No), 0xFFC2C2C2u);
    EXPECT_EQ(ToArgb(0xAB123456, 0, UseAlpha::Yes), 0x00563412u) << "the top byte of the colour is ignored";
}

class ChromePaintingTest : public ChromeTest {
protected:
    // This is the surface the fake window shows, where element repaints are blended.
    const OffscreenSurface& Window() const { return platform.window; }
    // The surface behind the chrome's back-buffer device. It exists only once a full repaint has
    // made that device.
    OffscreenSurface& BackBuffer() { return *platform.devices.SurfaceOf(chrome.backBuffer.backBufferDc); }
};

// The content panel's one-pixel border lies just outside the page container (5, 96, 554, 511).
// That puts it at columns 4 and 5 + 554 = 559 and rows 95 and 96 + 511 = 607.
TEST_F(ChromePaintingTest, FullRepaintDrawsPanelBordersAndTextsAtTheDesignSize) {
    LayOut();
    const OffscreenSurface& window = Window();
    EXPECT_EQ(At(window, 300, 300), 0xFFFFFFu) << "content panel";
    for (QPoint panelEdge : {QPoint(4, 300), QPoint(559, 300), QPoint(300, 95), QPoint(300, 607)}) {
        EXPECT_EQ(At(window, panelEdge.x(), panelEdge.y()), 0x151515u) << panelEdge.x() << "," << panelEdge.y();
    }
    EXPECT_EQ(At(window, 5, 300), 0xFFFFFFu);
    // The outermost ring of window pixels is black.
    for (QPoint outer : {QPoint(0, 300), QPoint(563, 300), QPoint(300, 632), QPoint(0, 632)}) {
        EXPECT_EQ(At(window, outer.x(), outer.y()), 0x000000u);
    }
    // One pixel inside the outer ring, the window border is 0xEEEEEE.
    for (QPoint inner : {QPoint(1, 300), QPoint(562, 300), QPoint(300, 631)}) {
        EXPECT_EQ(At(window, inner.x(), inner.y()), 0xEEEEEEu);
    }
    // White text with its black shadow: title, both labels, credit line.
    for (QRect text : {QRect(24, 7, 110, 16), QRect(14, 75, 50, 16), QRect(78, 75, 50, 16),
                       QRect(5, 615, 160, 16)}) {
        EXPECT_TRUE(Holds(window, text, 0xFFFFFF)) << text.x() << "," << text.y();
        // Shifting the text rectangle by one pixel down and to the right finds the shadow.
        EXPECT_TRUE(Holds(window, text.translated(1, 1), 0x000000)) << text.x() << "," << text.y();
    }
}

// The background picture's pixel under window pixel (x, y) of the design-size window.
QRgb BackgroundUnder(const QImage& background, int x, int y) {
    // Window x is scaled by 800 / 564 and y by 600 / 643 after the picture's first five rows are
    // skipped. For example, (300, 50) reads picture pixel (425, 5 + 46) = (425, 51), with the
    // integer division truncating.
    return background.pixel(x * 800 / 564, 5 + y * 600 / 643);
}

TEST_F(ChromePaintingTest, WindowIconIsDrawnSixteenPixelsSquareAtTheCaptionsLeft) {
    LayOut();
    ImageObject icon;
    icon.LoadFromBytes(WindowIcon());
    const QImage small = icon.GetNativeHandle()->scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // How far the window's pixels stray from the icon's opaque pixels laid with their
    // top-left corner at `corner`; the icon's drop and gradient make any other place worse.
    const auto stray = [&](QPoint corner) {
        long total = 0;
        int count = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Only the icon's near-opaque pixels are measured, because the window's background
                // shows through the rest.
                if (qAlpha(small.pixel(x, y)) < 250) continue;
                total += ChannelDistance(At(BackBuffer(), corner.x() + x, corner.y() + y), small.pixel(x, y));
                ++count;
            }
        }
        return double(total) / count;
    };
    QPoint best;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            // The best offset starts at (0, 0) and is replaced only by an offset that strays
            // strictly less.
            if (stray(QPoint(8 + dx, 5 + dy)) < stray(QPoint(8, 5) + best)) best = QPoint(dx, dy);
        }
    }
    EXPECT_EQ(best, QPoint(0, 0));
    // The mean channel distance at the expected corner must stay below 24.
    EXPECT_LT(stray(QPoint(8, 5)), 24);
}

TEST_F(ChromePaintingTest, TopHighlightLightensTheTopBandAndNothingBelowIt) {
    LayOut();
    ImageObject background;
    background.LoadFromBytes(BackgroundImage());
    const QImage& picture = *background.GetNativeHandle();
    // The mean lightening of row y over the caption's free middle, against the bare
    // background; the pen of width 4 covers rows 0 to 3 and 4 to 7.
    const auto lightening = [&](int y) {
        double total = 0;
        // Columns 180 to 379 give the 200 samples the total is divided by.
        for (int x = 180; x < 380; ++x) {
            const QRgb shown = At(BackBuffer(), x, y), under = BackgroundUnder(picture, x, y);
            total += (qRed(shown) - qRed(under) + qGreen(shown) - qGreen(under) + qBlue(shown) - qBlue(under)) / 3.0;
        }
        return total / 200;
    };
    for (int y = 2; y <= 7; ++y) {
        // 30 of 255 of 0xC2 over a dark blue caption.
        EXPECT_GT(lightening(y), 8) << "row " << y;
    }
    // Row 8 is left out; rows 9 to 12 must stay within four levels of the bare background.
    for (int y = 9; y <= 12; ++y) {
        EXPECT_LT(std::abs(lightening(y)), 4) << "row " << y;
    }
}

TEST_F(ChromePaintingTest, TextShadowsFallOnePixelToTheLowerRight) {
    LayOut();
    const auto brightness = [&](int x, int y) {
        const QRgb pixel = At(Window(), x, y);
        return (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3;
    };
    // Title, both labels, credit line. Where the black shadow shows, the white text it
    // lies under stands one pixel to its upper left, far more often than to its lower
    // right.
    for (QRect text : {QRect(24, 7, 110, 16), QRect(14, 75, 50, 16), QRect(78, 75, 50, 16), QRect(5, 615, 160, 16)}) {
        // A pixel at brightness 30 or below counts as shadow, and a neighbour above 180 counts as
        // text.
        int textUpperLeft = 0, textLowerRight = 0;
        for (int y = text.top(); y <= text.bottom(); ++y) {
            for (int x = text.left(); x <= text.right(); ++x) {
                if (brightness(x, y) > 30) continue;
                if (brightness(x - 1, y - 1) > 180) ++textUpperLeft;
                if (brightness(x + 1, y + 1) > 180) ++textLowerRight;
            }
        }
        EXPECT_GT(textUpperLeft, 10) << text.x() << "," << text.y();
        EXPECT_GT(textUpperLeft, 4 * textLowerRight) << text.x() << "," << text.y() << ": " << textLowerRight;
    }
}

TEST_F(ChromePaintingTest, BackgroundSkipsItsTopRowsAndStretchesOverTheWindow) {
    LayOut();
    ImageObject background;
    background.LoadFromBytes(BackgroundImage());
    const QImage& picture = *background.GetNativeHandle();
    // 800 x 595 source rows scaled into 564 x (643 * 595 / 600).
    for (QPoint point : {QPoint(300, 50), QPoint(200, 80), QPoint(40, 620)}) {
        // This is the same mapping as BackgroundUnder, compared within 16 levels to allow for
        // scaling.
        const QPoint source(point.x() * 800 / 564, 5 + point.y() * 600 / 643);
        EXPECT_LE(ChannelDistance(At(BackBuffer(), point.x(), point.y()), picture.pixel(source)), 16)
            << point.x() << "," << point.y();
    }
}

// The 9 by 8 grip's top-left corner is checked at window pixel (552, 622).
TEST_F(ChromePaintingTest, GripSitsUnderTheCloseButtonsRightEdge) {
    LayOut();
    ImageObject grip;
    grip.LoadFromBytes(SizeGripImage());
    ImageObject background;
    background.LoadFromBytes(BackgroundImage());
    const QImage& picture = *grip.GetNativeHandle();
    ASSERT_EQ(picture.size(), QSize(9, 8));
    // Each grip pixel over the background picture under it, within the background's
    // scaling tolerance; strong strokes make a misplaced grip show.
    int strong = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 9; ++x) {
            const QPoint at(552 + x, 622 + y);
            const QRgb under = background.GetNativeHandle()->pixel(at.x() * 800 / 564, 5 + at.y() * 600 / 643);
            const QRgb over = picture.pixel(x, y);
            const int alpha = qAlpha(over);
            if (alpha >= 128) ++strong;
            // This blend truncates instead of rounding, which the tolerance of 20 absorbs.
            const auto mix = [&](int s, int d) { return (s * alpha + d * (255 - alpha)) / 255; };
            const QRgb expected = qRgb(mix(qRed(over), qRed(under)), mix(qGreen(over), qGreen(under)),
                                       mix(qBlue(over), qBlue(under)));
            EXPECT_LE(ChannelDistance(At(BackBuffer(), at.x(), at.y()), expected), 20) << x << "," << y;
        }
    }
    // At least five grip pixels with alpha 128 or more must take part, so a grip that is missing
    // or misplaced cannot pass on faint pixels alone.
    EXPECT_GT(strong, 4);
}

// A fade level of 5 blends at alpha 5 and a level of 300 at alpha 44, as the table sets out.
// Without the fade, the picture is laid fully opaque whatever the level.
TEST_F(ChromePaintingTest, CaptionButtonBlendsItsStatePictureWithTheFadeLevel) {
    LayOut();
    CaptionButton& close = chrome.state.CaptionSlot(1);
    const QRect rect = SlotRect(1);
    ASSERT_EQ(rect, QRect(522, 2, 37, 19));
    const QImage clean = BackBuffer().pixels().copy(rect);

    // State 3 has no picture: the bare background.
    close.state = static_cast<HoverState>(3);
    PaintCaptionButton(chrome, 1, 0, UseFade::No);
    EXPECT_EQ(Window().pixels().copy(rect), clean);

    struct Case {
        HoverState state;
        const ImageObject& picture;
        int32_t fadeLevel;
        UseFade useFade;
        int32_t alpha;
    };
    const Case cases[] = {{HoverState::Hover, close.hoverImage, 5, UseFade::Yes, 5},
                          {HoverState::Hover, close.hoverImage, 300, UseFade::Yes, 44},
                          {HoverState::Hover, close.hoverImage, 300, UseFade::No, 255},
                          {HoverState::Normal, close.normalImage, 0, UseFade::No, 255},
                          {HoverState::Pressed, close.pressedImage, 0, UseFade::No, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.state) << " alpha " << c.alpha);
        // Each case first repaints state 3 so that its blend lands on the clean background and not
        // on the last case's picture.
        close.state = static_cast<HoverState>(3);
        PaintCaptionButton(chrome, 1, 0, UseFade::No);
        close.state = c.state;
        PaintCaptionButton(chrome, 1, c.fadeLevel, c.useFade);
        const QImage composed = ComposeOver(clean, c.picture, rect.size());
        EXPECT_LE(WorstBlendDistance(Window().pixels().copy(rect), clean, composed, c.alpha), 2);
    }
}

TEST_F(ChromePaintingTest, NavigationItemShowsTheOverlayOfItsState) {
    LayOut();
    const QRect rect = NavRect(1);
    const QImage clean = BackBuffer().pixels().copy(rect);
    ImageObject hover, pressed;
    hover.LoadFromBytes(NavHoverOverlay());
    pressed.LoadFromBytes(NavPressedOverlay());
    const QImage withHover = ComposeOver(clean, hover, rect.size());
    const QImage withPressed = ComposeOver(clean, pressed, rect.size());
    // The hover and pressed composites must differ by more than 20, so that showing the wrong
    // overlay could not pass.
    ASSERT_GT(WorstBlendDistance(withHover, clean, withPressed, 255), 20) << "the two overlays tell apart";
    struct Case {
        HoverState state;
        const QImage& expected;
    };
    for (const Case& c : {Case{HoverState::Hover, withHover}, Case{HoverState::Pressed, withPressed}, Case{HoverState::Normal, clean}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        chrome.state.NavPosition(1).state = c.state;
        PaintNavItem(chrome, 1);
        EXPECT_LE(WorstBlendDistance(Window().pixels().copy(rect), clean, c.expected, 255), 2);
    }
}

TEST_F(ChromePaintingTest, ElementRepaintTouchesOnlyItsRectangle) {
    LayOut();
    const QImage before = Window().pixels().copy();
    chrome.state.NavPosition(2).state = HoverState::Hover;
    PaintNavItem(chrome, 2);
    const QImage after = Window().pixels().copy();
    QRect changed;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            // The changed pixels are gathered into one bounding rectangle.
            if (before.pixel(x, y) != after.pixel(x, y)) changed |= QRect(x, y, 1, 1);
        }
    }
    EXPECT_FALSE(changed.isEmpty()) << "the overlay shows";
    EXPECT_TRUE(NavRect(2).contains(changed));

    chrome.state.NavPosition(2).state = HoverState::Normal;
    PaintNavItem(chrome, 2);
    // Going back to Normal copies the back buffer's pixels exactly.
    EXPECT_EQ(Window().pixels().copy(NavRect(2)), BackBuffer().pixels().copy(NavRect(2)))
        << "state 0 restores the plain look";
}

// Both items are marked Pressed before the first layout.
TEST_F(ChromePaintingTest, FullRepaintOverlaysOnlyTheFirstSelectedItem) {
    chrome.state.NavPosition(1).state = HoverState::Pressed;
    chrome.state.NavPosition(2).state = HoverState::Pressed;
    LayOut();
    // LayOut cleared the blends, so only this repaint's blends are recorded. They are the six
    // slots in slot order and then item 1 alone.
    platform.SendMessage(WM_PAINT, 0, 0);
    std::vector<QRect> expected;
    for (int32_t slot = 1; slot <= 6; ++slot) expected.push_back(SlotRect(slot));
    expected.push_back(NavRect(1));
    EXPECT_EQ(BlendedRects(), expected);
}

// With no full repaint there is no back buffer yet. Element repaints then blend nothing, leave no
// device objects alive, and leave the window black.
TEST_F(ChromePaintingTest, ElementRepaintBeforeTheFirstFullRepaintDrawsNothing) {
    chrome.state.CaptionSlot(1).state = HoverState::Hover;
    PaintCaptionButton(chrome, 1, 100, UseFade::Yes);
    PaintNavItem(chrome, 1);
    EXPECT_TRUE(platform.devices.blends.empty());
    EXPECT_EQ(platform.devices.LiveObjectCount(), 0u);
    EXPECT_EQ(At(Window(), 530, 10), 0x000000u);
}

// The same chrome on a screen of twice the density: the model stays in window pixels,
// the surfaces get four device pixels for each.
class DenseChromePaintingTest : public ChromePaintingTest {
protected:
    void SetUp() override {
        ChromePaintingTest::SetUp();
        // The denser surface goes in during setup, before anything is painted, so the first layout
        // makes its back buffer to match.
        platform.window = OffscreenSurface(564, 633, 2);
    }
};

// Aligned 2 x 2 blocks of `rect` whose four pixels are not all alike; a picture drawn
// at half the resolution and scaled up has none.
int SplitBlocks(const QImage& image, QRect rect) {
    int split = 0;
    // The scan stops short of the bottom row and the right column, so the x + 1 and y + 1 reads
    // stay inside the rectangle.
    for (int y = rect.top(); y < rect.bottom(); y += 2) {
        for (int x = rect.left(); x < rect.right(); x += 2) {
            const QRgb first = image.pixel(x, y);
            if (image.pixel(x + 1, y) != first || image.pixel(x, y + 1) != first ||
                image.pixel(x + 1, y + 1) != first) {
                ++split;
            }
        }
    }
    return split;
}

TEST_F(DenseChromePaintingTest, FullRepaintDrawsEveryDevicePixelAndTextAtDeviceResolution) {
    LayOut();
    // At density 2, 564 x 633 window pixels become 1128 x 1266 device pixels.
    EXPECT_EQ(Window().pixels().size(), QSize(1128, 1266));
    EXPECT_EQ(BackBuffer().pixels().size(), QSize(1128, 1266));
    EXPECT_EQ(BackBuffer().width(), 564) << "sizes stay in window pixels";
    // Rows 30 and below are compared, so the caption band is left out.
    const QRect belowCaption = Window().DeviceRect(QRect(0, 30, 564, 603));
    EXPECT_EQ(Window().pixels().copy(belowCaption), BackBuffer().pixels().copy(belowCaption))
        << "the full blit copies device pixels 1:1";

    // Fills and 1-pixel borders cover whole window pixels, each where a plain screen has it.
    struct Sample {
        QPoint at;
        QRgb colour;
    };
    for (const Sample sample : {Sample{{300, 300}, 0xFFFFFF}, Sample{{5, 300}, 0xFFFFFF},
                                Sample{{4, 300}, 0x151515}, Sample{{559, 300}, 0x151515},
                                Sample{{300, 95}, 0x151515}, Sample{{300, 607}, 0x151515},
                                Sample{{0, 300}, 0x000000}, Sample{{563, 300}, 0x000000},
                                Sample{{300, 632}, 0x000000}, Sample{{0, 632}, 0x000000},
                                Sample{{1, 300}, 0xEEEEEE}, Sample{{562, 300}, 0xEEEEEE},
                                Sample{{300, 631}, 0xEEEEEE}}) {
        // Each sample checks every device pixel of the window pixel's 2 x 2 block.
        const QRect device = Window().DeviceRect(QRect(sample.at, QSize(1, 1)));
        for (int y = device.top(); y <= device.bottom(); ++y) {
            for (int x = device.left(); x <= device.right(); ++x) {
                EXPECT_EQ(At(Window(), x, y), sample.colour) << x << "," << y;
            }
        }
    }

    for (QRect text : {QRect(24, 7, 110, 16), QRect(5, 615, 160, 16)}) {
        const QRect device = Window().DeviceRect(text);
        EXPECT_TRUE(Holds(Window(), device, 0xFFFFFF)) << text.x() << "," << text.y();
        // More than 40 mixed blocks show that text is drawn at device resolution, not scaled up
        // from window pixels.
        EXPECT_GT(SplitBlocks(Window().pixels(), device), 40) << text.x() << "," << text.y();
    }
}

TEST_F(DenseChromePaintingTest, CaptionFadeBlendsOntoTheButtonsDevicePixelsOnly) {
    LayOut();
    CaptionButton& close = chrome.state.CaptionSlot(1);
    const QRect rect = SlotRect(1);
    const QRect device = Window().DeviceRect(rect);
    // Window rectangle (522, 2, 37, 19) doubles to device rectangle (1044, 4, 74, 38).
    ASSERT_EQ(device, QRect(1044, 4, 74, 38));
    const QImage clean = BackBuffer().pixels().copy(device);
    const QImage composed = ComposeOver(clean, close.hoverImage, rect.size());
    ASSERT_EQ(composed.size(), device.size());
    close.state = static_cast<HoverState>(3);  // no picture: the bare background
    PaintCaptionButton(chrome, 1, 0, UseFade::No);
    EXPECT_EQ(Window().pixels().copy(device), clean);
    const QImage before = Window().pixels().copy();
    platform.devices.blends.clear();

    close.state = HoverState::Hover;
    PaintCaptionButton(chrome, 1, 300, UseFade::Yes);
    EXPECT_EQ(BlendedRects(), std::vector<QRect>{rect}) << "the chrome still blends in window pixels";
    // Fade level 300 blends at alpha 44 here too, as on a plain screen.
    EXPECT_LE(WorstBlendDistance(Window().pixels().copy(device), clean, composed, 44), 2);
    QImage outside = Window().pixels().copy();
    {
        QPainter painter(&outside);
        // The button's pre-blend pixels are pasted back over it. The whole window must then match
        // the copy from before the blend.
        painter.drawImage(rect, before.copy(device));
    }
    EXPECT_EQ(outside, before) << "nothing outside the button's device pixels changed";
}

}  // namespace
}  // namespace quorvane::test
