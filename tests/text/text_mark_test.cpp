/*
 * Tests RenderTextMark and MarkFontFamilies against the installed system fonts. Picture size must
 * scale with font size and line count, and glyphs must be anti-aliased. CJK faces must draw real
 * glyphs, outline and shadow must enlarge and colour the picture, and bad styles must be refused
 * with a reason. In these pictures alpha 0 is opaque and 255 is fully clear.
 */
#include "text/text_mark.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace quorvane {
namespace {

struct Ink {
    // Counts pixels by their alpha byte only.
    size_t opaque = 0;   // t == 0
    size_t partial = 0;  // 0 < t < 255
};

Ink InkOf(const Picture& picture) {
    Ink ink;
    // Starting at 3 and stepping by 4 visits the alpha byte of each pixel.
    for (size_t i = 3; i < picture.byteSize(); i += 4) {
        if (picture.data()[i] == 0) ++ink.opaque;
        if (picture.data()[i] > 0 && picture.data()[i] < 255) ++ink.partial;
    }
    return ink;
}

bool SamePixels(const Picture& a, const Picture& b) {
    return a.width() == b.width() && a.height() == b.height() && std::memcmp(a.data(), b.data(), a.byteSize()) == 0;
}

SharedPicture Render(const TextMarkStyle& style) {
    Result<SharedPicture> rendered = RenderTextMark(style);
    EXPECT_TRUE(rendered) << rendered.reason();
    // A failed render is already recorded as a test failure; null lets callers stop with
    // ASSERT_TRUE.
    return rendered ? rendered.value() : nullptr;
}

TEST(TextMarkTest, RendersAntiAliasedLettersWithAlphaSizedByFontSizeAndLines) {
    struct Case {
        const char* family;
        int32_t pixelSize;
        bool bold;
    };
    for (const Case& c : {Case{"DejaVu Sans", 24, false}, Case{"DejaVu Serif", 40, true},
                          Case{"Noto Sans CJK SC", 48, false}, Case{"AR PL UMing CN", 96, true}}) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.pixelSize));
        TextMarkStyle style{"Shop 店铺", c.family, c.pixelSize, c.bold};
        const SharedPicture one = Render(style);
        // Doubling the pixel size should roughly double both dimensions, within 10%.
        style.pixelSize *= 2;
        const SharedPicture doubled = Render(style);
        style.pixelSize = c.pixelSize;
        style.text = "Shop 店铺\nShop 店铺";
        const SharedPicture two = Render(style);
        ASSERT_TRUE(one && doubled && two);

        EXPECT_GE(one->height(), c.pixelSize);
        EXPECT_LE(one->height(), c.pixelSize * 2);
        EXPECT_NEAR(doubled->width(), 2.0 * one->width(), 0.1 * one->width());
        EXPECT_NEAR(doubled->height(), 2.0 * one->height(), 0.1 * one->height());
        // A repeated line adds height but no width, so the height difference is one line step,
        // which must lie between one and two pixel sizes.
        EXPECT_EQ(two->width(), one->width());
        const int32_t lineStep = two->height() - one->height();
        EXPECT_GE(lineStep, c.pixelSize);
        EXPECT_LE(lineStep, c.pixelSize * 2);

        const Ink ink = InkOf(*one);
        EXPECT_GT(ink.opaque, size_t(c.pixelSize));   // the strokes themselves
        EXPECT_GT(ink.partial, size_t(c.pixelSize));  // their smoothed edges
        // Both corners are fully clear, so there is blank margin around the ink.
        for (auto [x, y] : {std::pair{0, 0}, {one->width() - 1, one->height() - 1}})
            EXPECT_EQ(one->row(y)[x * 4 + 3], 255);
        // Letters are drawn in the asked colour.
        const uint8_t* pixel = one->data();
        while (pixel[3] != 0) pixel += 4;
        // The scan finds the first opaque pixel in memory order; with the style's default colour
        // the test expects all three channels at 255.
        EXPECT_EQ(pixel[0] + pixel[1] + pixel[2], 3 * 255);
    }
}

TEST(TextMarkTest, ChineseLettersDrawTheirOwnGlyphsNotMissingLetterBoxes) {
    for (const char* family : {"Noto Serif CJK SC", "AR PL UMing CN", "Noto Sans CJK SC"}) {
        SCOPED_TRACE(family);
        const SharedPicture water = Render({"水", family, 64});
        const SharedPicture seal = Render({"印", family, 64});
        // A private-use letter no face has shows what a missing glyph looks like.
        const SharedPicture missing = Render({"\xF3\xB0\x80\x80", family, 64});
        ASSERT_TRUE(water && seal && missing);
        EXPECT_GT(InkOf(*water).opaque, 200u);
        // Distinct letters, and the unknown letter, must all give different pixels.
        EXPECT_FALSE(SamePixels(*water, *seal));
        EXPECT_FALSE(SamePixels(*water, *missing));
        EXPECT_FALSE(SamePixels(*seal, *missing));
    }
}

TEST(TextMarkTest, OutlineAndShadowAddLegibilityAroundTheLetters) {
    // 0x00FFFFFF is white letters, so the red outline and dark shadow can be told apart from them.
    const TextMarkStyle plain{"Mark", "DejaVu Sans", 60, true, 0x00FFFFFF};
    TextMarkStyle outlined = plain;
    outlined.outline = 4;
    outlined.outlineColour = 0x00FF0000;
    TextMarkStyle shadowed = plain;
    shadowed.shadow = true;
    const SharedPicture bare = Render(plain), rimmed = Render(outlined), shaded = Render(shadowed);
    ASSERT_TRUE(bare && rimmed && shaded);

    // An outline of 4 pixels adds 4 on each side: 2 × 4 = 8.
    EXPECT_EQ(rimmed->width(), bare->width() + 8);
    EXPECT_EQ(rimmed->height(), bare->height() + 8);
    size_t red = 0;
    for (size_t i = 0; i < rimmed->byteSize(); i += 4) {
        const uint8_t* p = rimmed->data() + i;
        // Outline colour 0x00FF0000 lands in byte 2 as 255, since the bytes are stored blue,
        // green, red.
        red += p[3] == 0 && p[2] == 255 && p[1] == 0 && p[0] == 0;
    }
    EXPECT_GT(red, 300u);

    // The shadow is dark, soft (partly transparent) and lies below and right of the letters.
    EXPECT_GT(shaded->width(), bare->width());
    EXPECT_GT(shaded->height(), bare->height());
    size_t dark = 0;
    for (size_t i = 0; i < shaded->byteSize(); i += 4) {
        const uint8_t* p = shaded->data() + i;
        // Counts shadow pixels: dark in every channel and only partly transparent.
        dark += p[3] > 0 && p[3] < 255 && p[0] < 40 && p[1] < 40 && p[2] < 40;
    }
    EXPECT_GT(dark, 300u);
    // A blurred shadow should at least double the number of soft-edged pixels.
    EXPECT_GT(InkOf(*shaded).partial, 2 * InkOf(*bare).partial);
}

TEST(TextMarkTest, RefusesWhatCannotBecomeAPicture) {
    struct Case {
        TextMarkStyle style;
        const char* reasonPart;
    };
    // The cases are empty and whitespace-only text, an unknown family, and size 2000 pictures too
    // wide (40 letters) or too tall (31 lines).
    const Case cases[] = {
        {{"", "DejaVu Sans", 40}, "no text"},
        {{" \n ", "DejaVu Sans", 40}, "no text"},
        {{"Mark", "No Such Face 123", 40}, "not installed"},
        {{std::string(40, 'W'), "DejaVu Sans", 2000}, "larger than a picture may be"},
        {{std::string(30, '\n') + "W", "DejaVu Sans", 2000}, "larger than a picture may be"},
    };
    for (const Case& c : cases) {
        Result<SharedPicture> rendered = RenderTextMark(c.style);
        ASSERT_FALSE(rendered) << c.reasonPart;
        EXPECT_NE(rendered.reason().find(c.reasonPart), std::string::npos) << rendered.reason();
    }
}

TEST(TextMarkTest, ChineseSongFacesComeFirstAndAreTheDefault) {
    const std::vector<std::string> families = MarkFontFamilies();
    ASSERT_FALSE(families.empty());
    const std::string& first = families.front();
    // The first family must be a Song face, judged by "Ming" or "Serif CJK" in its name.
    EXPECT_TRUE(first.find("Ming") != std::string::npos || first.find("Serif CJK") != std::string::npos) << first;
    const auto latin = std::ranges::find(families, "DejaVu Sans");
    const auto chinese = std::ranges::find(families, "Noto Sans CJK SC");
    ASSERT_NE(latin, families.end());
    // Comparing iterators compares positions in the list: the CJK sans face must come before the
    // Latin one.
    EXPECT_LT(chinese, latin);
    // An empty family name must render exactly like the first listed family, which makes that
    // family the default.
    EXPECT_TRUE(SamePixels(*Render({"水印", "", 48}), *Render({"水印", first, 48})));
}

}  // namespace
}  // namespace quorvane
