// GIF decoding beyond what the conformance corpus shows: later frames left unread,
// indices outside the colour map, a missing colour map, hostile sizes and cut-off
// files. Fixtures are built here from bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "picture/decode_picture.h"

namespace quorvane {
namespace {

using Bytes = std::vector<uint8_t>;

void AppendLittleEndian16(Bytes& out, int value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// LZW data with a minimum code size of 2 that never compresses: a clear code before
// every two indices keeps every code 3 bits wide, so the stream is easy to write and
// every decoder must read it the same way. Indices must be below 4.
Bytes LiteralLzw(const std::vector<uint8_t>& indices) {
    constexpr uint32_t kClear = 4, kEnd = 5, kBits = 3;
    std::vector<uint32_t> codes;
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0) codes.push_back(kClear);
        codes.push_back(indices[i]);
    }
    codes.push_back(kEnd);
    Bytes packed;
    uint32_t buffer = 0, bufferedBits = 0;
    for (uint32_t code : codes) {
        buffer |= code << bufferedBits;
        for (bufferedBits += kBits; bufferedBits >= 8; bufferedBits -= 8, buffer >>= 8) {
            packed.push_back(static_cast<uint8_t>(buffer));
        }
    }
    if (bufferedBits > 0) packed.push_back(static_cast<uint8_t>(buffer));
    Bytes out{2};
    for (size_t start = 0; start < packed.size(); start += 255) {
        const size_t length = std::min<size_t>(255, packed.size() - start);
        out.push_back(static_cast<uint8_t>(length));
        out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(start),
                   packed.begin() + static_cast<std::ptrdiff_t>(start + length));
    }
    out.push_back(0);
    return out;
}

// A GIF89a header with a two-colour global map: index 0 red, index 1 blue.
Bytes GifHeader(int screenWidth, int screenHeight) {
    Bytes gif{'G', 'I', 'F', '8', '9', 'a'};
    AppendLittleEndian16(gif, screenWidth);
    AppendLittleEndian16(gif, screenHeight);
    gif.insert(gif.end(), {0x80, 0, 0, 255, 0, 0, 0, 0, 255});
    return gif;
}

void AppendFrame(Bytes& gif, int left, int top, int width, int height, const std::vector<uint8_t>& indices) {
    gif.push_back(0x2c);
    for (int value : {left, top, width, height}) AppendLittleEndian16(gif, value);
    gif.push_back(0);
    const Bytes data = LiteralLzw(indices);
    gif.insert(gif.end(), data.begin(), data.end());
}

Bytes Pixels(const Picture& picture) { return Bytes(picture.data(), picture.data() + picture.byteSize()); }

constexpr uint8_t kRed[] = {0, 0, 255, 0};
constexpr uint8_t kBlue[] = {255, 0, 0, 0};

TEST(GifDecoderTest, ReadsOnlyTheFirstFrameOfAFileWithABrokenSecondOne) {
    Bytes gif = GifHeader(2, 1);
    AppendFrame(gif, 0, 0, 2, 1, {1, 0});
    // A second frame whose data is cut off: reading every frame would fail here.
    gif.insert(gif.end(), {0x2c, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 200, 1});
    Result<SharedPicture> result = DecodePicture(gif);
    ASSERT_TRUE(result) << result.reason();
    ASSERT_EQ(result.value()->width(), 2);
    ASSERT_EQ(result.value()->height(), 1);
    Bytes expected(std::begin(kBlue), std::end(kBlue));
    expected.insert(expected.end(), std::begin(kRed), std::end(kRed));
    EXPECT_EQ(Pixels(*result.value()), expected);
}

TEST(GifDecoderTest, ClipsTheFrameToTheScreenAndHidesIndicesOutsideTheColourMap) {
    // A 3 x 2 screen; a 3 x 3 frame at (1, 0) reaches past its right and bottom edges.
    Bytes gif = GifHeader(3, 2);
    AppendFrame(gif, 1, 0, 3, 3, {0, 2, 1, 1, 0, 3, 0, 0, 0});
    gif.push_back(0x3b);
    Result<SharedPicture> result = DecodePicture(gif);
    ASSERT_TRUE(result) << result.reason();
    ASSERT_EQ(result.value()->width(), 3);
    ASSERT_EQ(result.value()->height(), 2);
    const Picture& picture = *result.value();
    auto pixel = [&](int x, int y) { return Bytes(picture.row(y) + x * 4, picture.row(y) + x * 4 + 4); };
    const Bytes red(std::begin(kRed), std::end(kRed)), blue(std::begin(kBlue), std::end(kBlue));
    EXPECT_EQ(pixel(1, 0), red);
    EXPECT_EQ(pixel(1, 1), blue);
    EXPECT_EQ(pixel(2, 1), red);
    // Left of the frame, and index 2 of a two-colour map: nothing to show.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{2, 0}}) {
        EXPECT_EQ(pixel(x, y)[3], 255) << x << ", " << y;
    }
}

TEST(GifDecoderTest, FrameWithoutAnyColourTableIsBlackAndWhite) {
    Bytes gif = GifHeader(3, 1);
    gif[10] = 0;  // no global colour map: the frame has none of its own either
    gif.resize(13);
    AppendFrame(gif, 0, 0, 3, 1, {1, 0, 2});
    gif.push_back(0x3b);
    Result<SharedPicture> result = DecodePicture(gif);
    ASSERT_TRUE(result) << result.reason();
    const Bytes pixels = Pixels(*result.value());
    EXPECT_EQ(Bytes(pixels.begin(), pixels.begin() + 8), (Bytes{255, 255, 255, 0, 0, 0, 0, 0}));
    EXPECT_EQ(pixels[11], 255);  // beyond the two default colours: nothing to show
}

TEST(GifDecoderTest, RefusesHostileSizesWithTheLimitAsReason) {
    struct Case {
        int screenWidth, screenHeight, frameWidth, frameHeight;
    };
    for (const Case& c : {Case{65535, 1, 1, 1}, Case{20000, 20000, 1, 1}, Case{16, 16, 65535, 65535}}) {
        Bytes gif = GifHeader(c.screenWidth, c.screenHeight);
        AppendFrame(gif, 0, 0, c.frameWidth, c.frameHeight, {0});
        Result<SharedPicture> result = DecodePicture(gif);
        EXPECT_FALSE(result) << c.screenWidth << " x " << c.screenHeight;
        EXPECT_NE(result.reason().find("limit"), std::string::npos) << result.reason();
    }
}

TEST(GifDecoderTest, CutOffFirstFrameIsRefusedAsTruncated) {
    Bytes whole = GifHeader(4, 4);
    AppendFrame(whole, 0, 0, 4, 4, std::vector<uint8_t>(16, 1));
    const size_t frameStart = 13 + 6;
    // Inside the screen descriptor, inside the frame descriptor, inside the pixel data.
    for (size_t length : {size_t{9}, frameStart + 5, whole.size() - 4}) {
        Result<SharedPicture> result = DecodePicture(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        EXPECT_FALSE(result) << "cut at " << length;
        EXPECT_EQ(result.reason(), "truncated GIF file") << "cut at " << length;
    }
}

TEST(GifDecoderTest, FileWithoutAFrameGivesNoPicture) {
    Bytes gif = GifHeader(4, 4);
    gif.push_back(0x3b);
    Result<SharedPicture> result = DecodePicture(gif);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason(), "GIF file holds no picture");
}

}  // namespace
}  // namespace quorvane
