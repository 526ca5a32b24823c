/*
 * Checks ImageObject: decoding from bytes and from files, the status each failure stores, what
 * getters answer on an empty object, and how Clone, GetThumbnail and RotateFlip replace or keep a
 * target's picture. Pictures come from embedded resources, or from QImages encoded to PNG in
 * memory, so expected pixels are known exactly. Stream() exposes the byte copy the object keeps
 * beside a picture loaded from bytes. The tests check that this copy goes when the picture is
 * replaced, disposed or cloned over, and that a file load keeps none. GfxTest starts every test
 * from the sentinel status.
 */
#include "image_object.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "embedded_resources.h"
#include "gdi_status.h"
#include "gfx_test_support.h"
#include "graphics_object.h"
#include "offscreen_surface.h"

namespace quorvane {
namespace {

using test::GfxTest;
using test::kUntouchedStatus;
using test::LastStatus;

// The span is copied into an owned vector so a test can overwrite and free the bytes after loading
// them.
std::vector<uint8_t> Bytes(std::span<const uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// The in-memory PNG goes through LoadFromBytes exactly like a file's contents would.
std::vector<uint8_t> EncodePng(const QImage& image) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {encoded.begin(), encoded.end()};
}

using ImageObjectTest = GfxTest;

// The load is only required to store some status other than Ok. The invalid parameter checked last
// is stored by GetWidth asking an empty object.
TEST_F(ImageObjectTest, EmptySequenceFailsAndLeavesTheObjectEmpty) {
    ImageObject image;
    EXPECT_FALSE(image.LoadFromBytes({}));
    EXPECT_NE(LastStatus(), kStatusOk);
    EXPECT_EQ(image.GetNativeHandle(), nullptr);
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(LastStatus(), kStatusInvalidParameter);
}

TEST_F(ImageObjectTest, UndecodableBytesReportAnUnknownFormat) {
    // 300 copies of one byte value match no format the decoder knows.
    const std::vector<uint8_t> noise(300, 0x5A);
    ImageObject image;
    EXPECT_FALSE(image.LoadFromBytes(noise));
    EXPECT_EQ(LastStatus(), kStatusUnknownImageFormat);
    EXPECT_EQ(image.GetNativeHandle(), nullptr);
}

// The block size equals the grip's byte count, so the background's bytes were dropped along with
// its picture.
TEST_F(ImageObjectTest, SecondLoadReplacesTheFirstPictureAndItsBytes) {
    ImageObject image;
    ASSERT_TRUE(image.LoadFromBytes(BackgroundImage()));
    ASSERT_TRUE(image.LoadFromBytes(SizeGripImage()));
    EXPECT_EQ(image.GetWidth(), 9);
    EXPECT_EQ(image.GetHeight(), 8);
    EXPECT_EQ(image.Stream().GetBlockSize(), SizeGripImage().size());
}

TEST_F(ImageObjectTest, PictureOutlivesTheCallersBytes) {
    OffscreenSurface fromCopy(800, 600);
    {
        // The bytes live on the heap and are zeroed and freed before drawing. A match with a fresh
        // decode therefore shows the object drew from its own copy.
        auto bytes = std::make_unique<std::vector<uint8_t>>(Bytes(BackgroundImage()));
        ImageObject image;
        ASSERT_TRUE(image.LoadFromBytes(*bytes));
        std::fill(bytes->begin(), bytes->end(), 0);
        bytes.reset();
        GraphicsObject g;
        ASSERT_TRUE(g.CreateFromHdc(&fromCopy));
        ASSERT_TRUE(g.DrawImage(image, 0, 0, 800, 600));
    }
    const QImage reference =
        QImage::fromData(BackgroundImage().data(), int(BackgroundImage().size()))
            .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(fromCopy.pixels(), reference);
}

// The second Dispose finds nothing to release. It returns false and leaves the sentinel in place.
TEST_F(ImageObjectTest, DisposeTwiceReleasesOnceAndThenTouchesNothing) {
    ImageObject image;
    ASSERT_TRUE(image.LoadFromBytes(SizeGripImage()));
    EXPECT_TRUE(image.Dispose());
    EXPECT_EQ(image.Stream().GetStream(), nullptr) << "the bytes go with the picture";
    CurrentDrawingState().lastStatus = kUntouchedStatus;
    EXPECT_FALSE(image.Dispose());
    EXPECT_EQ(LastStatus(), kUntouchedStatus);
}

// The grip's stream is released, and the target takes the source's 800 by 600 size. Rotating with
// code 1 then swaps only the target's sides, to 600 wide.
TEST_F(ImageObjectTest, CloneIntoAFullTargetReplacesItsPicture) {
    ImageObject source;
    ImageObject target;
    ASSERT_TRUE(source.LoadFromBytes(BackgroundImage()));
    ASSERT_TRUE(target.LoadFromBytes(SizeGripImage()));
    ASSERT_TRUE(source.Clone(target));
    EXPECT_EQ(target.GetWidth(), 800);
    EXPECT_EQ(target.GetHeight(), 600);
    EXPECT_EQ(target.Stream().GetStream(), nullptr) << "the grip's bytes were released";

    // The copy is its own picture: turning it leaves the source as it was.
    ASSERT_TRUE(target.RotateFlip(1));
    EXPECT_EQ(source.GetWidth(), 800);
    EXPECT_EQ(target.GetWidth(), 600);
}

// Cloning from an empty object fails before the target is touched, so the target keeps its
// 9-pixel-wide grip.
TEST_F(ImageObjectTest, FailedCloneKeepsTheTargetsPicture) {
    ImageObject empty;
    ImageObject target;
    ASSERT_TRUE(target.LoadFromBytes(SizeGripImage()));
    EXPECT_FALSE(empty.Clone(target));
    EXPECT_EQ(LastStatus(), kStatusInvalidParameter);
    EXPECT_EQ(target.GetWidth(), 9);
}

TEST_F(ImageObjectTest, CloneIntoItselfKeepsThePicture) {
    ImageObject image;
    ASSERT_TRUE(image.LoadFromBytes(SizeGripImage()));
    ASSERT_TRUE(image.Clone(image));
    EXPECT_EQ(image.GetWidth(), 9);
}

// The getters are wrapped as returning double so that integer and floating results can be compared
// with 0 in one loop. The sentinel is reset each time, so every getter must store invalid
// parameter itself.
TEST_F(ImageObjectTest, EmptyObjectAnswersEveryGetterWithZeroAndInvalidParameter) {
    const ImageObject empty;
    const std::vector<std::pair<const char*, std::function<double()>>> getters = {
        {"type", [&] { return empty.GetType(); }},
        {"width", [&] { return empty.GetWidth(); }},
        {"height", [&] { return empty.GetHeight(); }},
        {"horizontal resolution", [&] { return empty.GetHorizontalResolution(); }},
        {"vertical resolution", [&] { return empty.GetVerticalResolution(); }},
        {"flags", [&] { return empty.GetFlags(); }},
        {"pixel format", [&] { return empty.GetPixelFormat(); }},
        {"physical width", [&] { return empty.GetPhysicalDimension().width; }},
    };
    for (const auto& [name, get] : getters) {
        CurrentDrawingState().lastStatus = kUntouchedStatus;
        EXPECT_EQ(get(), 0) << name;
        EXPECT_EQ(LastStatus(), kStatusInvalidParameter) << name;
    }
    // GetBounds on an empty object returns a zero rectangle and leaves the unit argument at -1.
    int32_t unit = -1;
    const FloatRect bounds = empty.GetBounds(unit);
    EXPECT_EQ(bounds.width, 0);
    EXPECT_EQ(unit, -1);
}

// The JPEG decodes as an opaque bitmap in 32bpp RGB. The PNG keeps alpha and decodes in 32bpp
// ARGB. The PNG's bounds are in pixels from the origin, 39 by 19.
TEST_F(ImageObjectTest, GettersDescribeTheDecodedFiles) {
    ImageObject jpeg;
    ImageObject png;
    ASSERT_TRUE(jpeg.LoadFromBytes(BackgroundImage()));
    ASSERT_TRUE(png.LoadFromBytes(CloseButtonHoverImage()));

    EXPECT_EQ(jpeg.GetType(), kImageTypeBitmap);
    EXPECT_EQ(jpeg.GetFlags() & kImageFlagHasAlpha, 0u);
    EXPECT_NE(png.GetFlags() & kImageFlagHasAlpha, 0u);
    EXPECT_EQ(png.GetPixelFormat(), kPixelFormat32bppArgb);
    EXPECT_EQ(jpeg.GetPixelFormat(), kPixelFormat32bppRgb);
    // The background's JFIF header gives 96 dots per inch.
    EXPECT_NEAR(jpeg.GetHorizontalResolution(), 96.0f, 0.5f);
    EXPECT_NEAR(jpeg.GetVerticalResolution(), 96.0f, 0.5f);

    int32_t unit = -1;
    const FloatRect bounds = png.GetBounds(unit);
    EXPECT_EQ(unit, kUnitPixel);
    EXPECT_EQ(bounds.x, 0);
    EXPECT_EQ(bounds.width, 39);
    EXPECT_EQ(bounds.height, 19);
    EXPECT_EQ(png.GetPhysicalDimension().width, 39);
}

// A size of 0 is refused with invalid parameter, and the earlier 80 by 40 thumbnail stays in the
// target.
TEST_F(ImageObjectTest, ThumbnailHasTheAskedSizeAndReplacesTheTarget) {
    ImageObject source;
    ImageObject thumbnail;
    ASSERT_TRUE(source.LoadFromBytes(BackgroundImage()));
    ASSERT_TRUE(thumbnail.LoadFromBytes(SizeGripImage()));
    ASSERT_TRUE(source.GetThumbnail(80, 40, thumbnail));
    EXPECT_EQ(thumbnail.GetWidth(), 80);
    EXPECT_EQ(thumbnail.GetHeight(), 40);
    EXPECT_FALSE(source.GetThumbnail(0, 40, thumbnail));
    EXPECT_EQ(LastStatus(), kStatusInvalidParameter);
    EXPECT_EQ(thumbnail.GetWidth(), 80);
}

// Every code against where each source pixel must land, written out per code.
TEST_F(ImageObjectTest, RotateFlipMovesEveryPixelWhereTheCodeSays) {
    const int w = 3;
    const int h = 2;
    // Each pixel gets its own colour, 10x in red and 100 + 10y in green, so every pixel's origin
    // can be told apart after turning.
    QImage source(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) source.setPixel(x, y, qRgba(10 * x, 100 + 10 * y, 7, 255));
    }
    const std::vector<uint8_t> png = EncodePng(source);
    // For each code: the turned size and the source pixel seen at (x, y).
    struct Case {
        int type;
        bool swapsSides;
        std::function<QPoint(int, int)> from;
    };
    // Take code 1 as an example. The turned picture is 2 wide and 3 tall, and its pixel (0, 0)
    // shows source (0, 1), the source's bottom-left corner. Code 8 lies past the table and is
    // refused.
    const Case cases[] = {
        {0, false, [&](int x, int y) { return QPoint(x, y); }},
        {1, true, [&](int x, int y) { return QPoint(y, h - 1 - x); }},
        {2, false, [&](int x, int y) { return QPoint(w - 1 - x, h - 1 - y); }},
        {3, true, [&](int x, int y) { return QPoint(w - 1 - y, x); }},
        {4, false, [&](int x, int y) { return QPoint(w - 1 - x, y); }},
        {5, true, [&](int x, int y) { return QPoint(y, x); }},
        {6, false, [&](int x, int y) { return QPoint(x, h - 1 - y); }},
        {7, true, [&](int x, int y) { return QPoint(w - 1 - y, h - 1 - x); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ImageObject image;
        ASSERT_TRUE(image.LoadFromBytes(png));
        ASSERT_TRUE(image.RotateFlip(c.type));
        const QImage& turned = *image.GetNativeHandle();
        ASSERT_EQ(turned.width(), c.swapsSides ? h : w);
        ASSERT_EQ(turned.height(), c.swapsSides ? w : h);
        for (int y = 0; y < turned.height(); ++y) {
            for (int x = 0; x < turned.width(); ++x) {
                const QPoint p = c.from(x, y);
                EXPECT_EQ(turned.pixel(x, y), source.pixel(p)) << x << "," << y;
            }
        }
    }
    ImageObject image;
    ASSERT_TRUE(image.LoadFromBytes(png));
    EXPECT_FALSE(image.RotateFlip(8));
    EXPECT_EQ(LastStatus(), kStatusInvalidParameter);
}

// With the second argument true, the load converts the Adobe RGB pixel to sRGB and matches Qt's
// own conversion. A plain load keeps the stored values.
TEST_F(ImageObjectTest, ColourManagementConvertsAnEmbeddedProfileToSrgb) {
    QImage wide(1, 1, QImage::Format_RGB32);
    wide.setPixel(0, 0, qRgb(40, 180, 90));
    wide.setColorSpace(QColorSpace::AdobeRgb);
    const std::vector<uint8_t> png = EncodePng(wide);

    ImageObject asStored;
    ImageObject managed;
    ASSERT_TRUE(asStored.LoadFromBytes(png));
    ASSERT_TRUE(managed.LoadFromBytes(png, true));
    EXPECT_EQ(asStored.GetNativeHandle()->pixel(0, 0), wide.pixel(0, 0));
    QImage expected = wide;
    expected.convertToColorSpace(QColorSpace::SRgb);
    EXPECT_NE(managed.GetNativeHandle()->pixel(0, 0), wide.pixel(0, 0));
    EXPECT_EQ(managed.GetNativeHandle()->pixel(0, 0), expected.pixel(0, 0));
}

// The grip's bytes are saved under a .txt name, so the load must tell the format from the content.
// A load from file keeps no stream. A failed load of a missing file stores file-not-found and
// drops the picture loaded before.
TEST_F(ImageObjectTest, LoadFromFileTellsTheFormatByContent) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("grip.txt");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(SizeGripImage().data()),
                   qint64(SizeGripImage().size()));
    }
    ImageObject image;
    ASSERT_TRUE(image.LoadFromFile(path.toStdString()));
    EXPECT_EQ(image.GetWidth(), 9);
    EXPECT_EQ(image.Stream().GetStream(), nullptr);

    EXPECT_FALSE(image.LoadFromFile(dir.filePath("missing.png").toStdString()));
    EXPECT_EQ(LastStatus(), kStatusFileNotFound);
    EXPECT_EQ(image.GetNativeHandle(), nullptr);
}

}  // namespace
}  // namespace quorvane
