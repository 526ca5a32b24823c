/*
 * Turns a text mark style into a picture with alpha, and ranks the installed font families the
 * mark may use. MarkFontFamilies sorts the families, and RenderTextMark takes its first entry when
 * the style names no family. RenderTextMark lays the lines out as one painter path and sizes the
 * canvas to hold that path plus its rim and shadow. It paints the shadow (ShadowOf, then
 * BlurAlpha), the outline and the fill, in that order. It then copies the pixels into a Picture,
 * storing 255 minus the alpha in the fourth byte.
 */
#include "text/text_mark.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "picture/picture_limits.h"

namespace quorvane {
namespace {

// Only the low 24 bits count: 0x336699 gives red 0x33, green 0x66 and blue 0x99.
QColor FromRgb(uint32_t colour) { return QColor::fromRgb((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF); }

// A shadow this far below and to the right, blurred this much, stays legible on light
// and dark photos alike at every size.
int ShadowOffset(int32_t pixelSize) { return std::max(1, pixelSize / 24); }
// At a 48-pixel size the offset is 2 and the blur is 3; below 24 and 16 pixels they floor to 1.
int ShadowBlur(int32_t pixelSize) { return std::max(1, pixelSize / 16); }
constexpr int kShadowAlpha = 150;

// Three box blurs in each direction come close to a Gaussian of about `radius`.
void BlurAlpha(std::vector<uint8_t>& alpha, int width, int height, int radius) {
    // Each line is copied to this scratch buffer first, so the in-place writes never feed the
    // running sum.
    std::vector<uint8_t> line;
    // A step of 1 walks a row, and a step of width walks a column, with the same code.
    auto blurLine = [&](uint8_t* first, int count, ptrdiff_t step) {
        line.assign(size_t(count), 0);
        for (int i = 0; i < count; ++i) line[size_t(i)] = first[i * step];
        const int window = 2 * radius + 1;
        int sum = 0;
        // Samples outside the line count as 0, so the edges fade. With radius 1 and values 0, 255,
        // 0, the first sum is 255 and the first output is (255 + 1) / 3 = 85.
        for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < count) ? line[size_t(i)] : 0;
        for (int i = 0; i < count; ++i) {
            first[i * step] = static_cast<uint8_t>((sum + window / 2) / window);
            const int leaving = i - radius, entering = i + radius + 1;
            if (leaving >= 0) sum -= line[size_t(leaving)];
            if (entering < count) sum += line[size_t(entering)];
        }
    };
    // Rows, then columns, three times over; each round spreads the shape by about `radius` more in
    // each direction.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) blurLine(alpha.data() + size_t(y) * width, width, 1);
        for (int x = 0; x < width; ++x) blurLine(alpha.data() + x, height, width);
    }
}

// The letters are drawn into an 8-bit mask at alpha 150, shifted down and right. The rows are
// copied to a packed buffer because QImage rows can be padded, and the blurred result is copied
// back.
QImage ShadowOf(const QPainterPath& letters, const QSize& size, int32_t pixelSize) {
    QImage shape(size, QImage::Format_Alpha8);
    shape.fill(0);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(ShadowOffset(pixelSize), ShadowOffset(pixelSize));
        painter.fillPath(letters, QColor(0, 0, 0, kShadowAlpha));
    }
    std::vector<uint8_t> alpha(size_t(size.width()) * size_t(size.height()));
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(alpha.data() + size_t(y) * size.width(), shape.constScanLine(y), size_t(size.width()));
    BlurAlpha(alpha, size.width(), size.height(), ShadowBlur(pixelSize));
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(shape.scanLine(y), alpha.data() + size_t(y) * size.width(), size_t(size.width()));
    return shape;
}

bool IsSongFace(const QString& family) {
    for (const char* mark : {"Song", "Ming", "Serif CJK"})
        if (family.contains(QLatin1String(mark), Qt::CaseInsensitive)) return true;
    return family.contains(QStringLiteral("宋"));
}

}  // namespace

std::vector<std::string> MarkFontFamilies() {
    QStringList families;
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family)) families.append(family);
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    // Rank 0 is a Chinese Song face, 1 is any other Chinese face, and 2 is everything else.
    auto rank = [&](const QString& family) {
        if (!chinese.contains(family)) return 2;
        return IsSongFace(family) ? 0 : 1;
    };
    std::stable_sort(families.begin(), families.end(), [&](const QString& a, const QString& b) {
        const int rankA = rank(a), rankB = rank(b);
        // Ties in rank fall back to a case-insensitive name order.
        return rankA != rankB ? rankA < rankB : a.compare(b, Qt::CaseInsensitive) < 0;
    });
    std::vector<std::string> names;
    for (const QString& family : families) names.push_back(family.toStdString());
    return names;
}

Result<SharedPicture> RenderTextMark(const TextMarkStyle& style) {
    const QString text = QString::fromStdString(style.text);
    if (text.trimmed().isEmpty()) return Fail("the text mark has no text");
    if (style.pixelSize <= 0) return Fail("the text mark's size must be above 0 pixels");
    QString family = QString::fromStdString(style.family);
    if (family.isEmpty()) {
        const std::vector<std::string> families = MarkFontFamilies();
        if (families.empty()) return Fail("no font is installed");
        family = QString::fromStdString(families.front());
    } else if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
        // Qt would quietly draw in another face; a shop's mark must look as chosen.
        return Fail("the font family \"" + style.family + "\" is not installed");
    }

    QFont font(family);
    font.setPixelSize(style.pixelSize);
    font.setBold(style.bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    double widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));

    // Each line centred under the widest; the box holds every line's advance and ink.
    QPainterPath letters;
    QRectF box;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double left = (widest - metrics.horizontalAdvance(lines[i])) / 2;
        const double top = double(i) * metrics.lineSpacing();
        // addText takes the baseline, so it sits one ascent below the line's top.
        letters.addText(left, top + metrics.ascent(), font, lines[i]);
        box = box.united(QRectF(left, top, metrics.horizontalAdvance(lines[i]), metrics.height()));
    }
    // The ink can reach past the advance boxes, and the canvas must hold both.
    box = box.united(letters.boundingRect());
    const int rim = style.outline;
    // Three box blurs spread about three radii beyond the offset: a 48-pixel size with a shadow
    // needs 2 + 3 * 3 = 11 pixels.
    const int shadow = style.shadow ? ShadowOffset(style.pixelSize) + 3 * ShadowBlur(style.pixelSize) : 0;
    // One more pixel on every side for the anti-aliased edge.
    const double padLeft = rim + 1, padTop = rim + 1, padRight = std::max(rim, shadow) + 1,
                 padBottom = std::max(rim, shadow) + 1;
    // The shadow falls down and right, so only the right and bottom pads grow with it. With rim 2
    // and shadow 11, the pads are 3 on the left and top and 12 on the right and bottom.
    const double width = std::ceil(box.width() + padLeft + padRight);
    const double height = std::ceil(box.height() + padTop + padBottom);
    // The doubles are compared before the int64 casts, so an oversized size is refused rather than
    // cast.
    if (width > double(kMaxPictureSide) || height > double(kMaxPictureSide) ||
        !CheckPictureSize(int64_t(width), int64_t(height)))
        return Fail("the text mark would be " + std::to_string(int64_t(width)) + " x " +
                    std::to_string(int64_t(height)) + " pixels, larger than a picture may be (at most " +
                    std::to_string(kMaxPictureSide) + " pixels a side and " + std::to_string(kMaxPicturePixels) +
                    " pixels); use fewer letters or a smaller size");
    const QSize size{static_cast<int>(width), static_cast<int>(height)};
    // This moves the box's top-left corner to (padLeft, padTop).
    letters.translate(padLeft - box.left(), padTop - box.top());

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (style.shadow) painter.drawImage(0, 0, ShadowOf(letters, size, style.pixelSize));
        // The stroke is 2 * rim wide, centred on the outline. The fill drawn after it hides the
        // inner half, leaving a rim of `rim` pixels outside the letters.
        if (rim > 0)
            painter.strokePath(letters, QPen(FromRgb(style.outlineColour), 2.0 * rim, Qt::SolidLine, Qt::RoundCap,
                                             Qt::RoundJoin));
        painter.fillPath(letters, FromRgb(style.colour));
    }

    // Straight colours with t = 255 - alpha, the canvas's pixel model.
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    // The bytes go in the order blue, green, red, then 255 minus alpha: opaque letters store 0,
    // and empty canvas stores 255.
    std::shared_ptr<Picture> picture = Picture::Allocate(size.width(), size.height());
    for (int y = 0; y < size.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        uint8_t* out = picture->row(y);
        for (int x = 0; x < size.width(); ++x, out += 4) {
            out[0] = uint8_t(qBlue(in[x]));
            out[1] = uint8_t(qGreen(in[x]));
            out[2] = uint8_t(qRed(in[x]));
            out[3] = uint8_t(255 - qAlpha(in[x]));
        }
    }
    return SharedPicture(std::move(picture));
}

}  // namespace quorvane
