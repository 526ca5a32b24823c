#include "artwork_painting.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A fixed-seed generator, so the grain of the background is the same on every run.
class Grain {
public:
    int Next(int range) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 16) % static_cast<uint32_t>(range));
    }

private:
    uint32_t state_ = 20240601u;
};

// Box-blurs every channel of a premultiplied image three times, which comes close to a
// Gaussian; used for soft shadows.
QImage Blurred(const QImage& source, int radius) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = image.width();
    const int height = image.height();
    std::vector<int> sums(4);
    auto pass = [&](bool horizontal) {
        QImage out = image;
        const int lines = horizontal ? height : width;
        const int length = horizontal ? width : height;
        for (int line = 0; line < lines; ++line) {
            auto at = [&](QImage& img, int i) -> QRgb& {
                const int x = horizontal ? i : line;
                const int y = horizontal ? line : i;
                return reinterpret_cast<QRgb*>(img.scanLine(y))[x];
            };
            for (int i = 0; i < length; ++i) {
                int a = 0, r = 0, g = 0, b = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int j = std::clamp(i + k, 0, length - 1);
                    const QRgb p = at(image, j);
                    a += qAlpha(p);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                }
                const int n = 2 * radius + 1;
                at(out, i) = qRgba(r / n, g / n, b / n, a / n);
            }
        }
        image = out;
    };
    for (int round = 0; round < 3; ++round) {
        pass(true);
        pass(false);
    }
    return image;
}

// Lays a soft shadow of `art` under it: the art's shape in black at `opacity`, blurred
// and offset by (dx, dy).
QImage WithShadow(const QImage& art, int dx, int dy, int radius, qreal opacity) {
    QImage shape = Blank(art.width(), art.height());
    {
        QPainter p(&shape);
        p.drawImage(dx, dy, art);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shape.rect(), QColor(0, 0, 0));
    }
    QImage result = Blank(art.width(), art.height());
    QPainter p(&result);
    p.setOpacity(opacity);
    p.drawImage(0, 0, Blurred(shape, radius));
    p.setOpacity(1.0);
    p.drawImage(0, 0, art);
    return result;
}

QPainterPath Droplet(QPointF tip, qreal radius) {
    // A round bottom under a pointed top, the tip `radius` * 1.6 above the centre.
    const QPointF centre(tip.x(), tip.y() + radius * 1.6);
    QPainterPath path;
    path.moveTo(tip);
    path.cubicTo(QPointF(tip.x() + radius * 0.35, centre.y() - radius * 1.0),
                 QPointF(centre.x() + radius, centre.y() - radius * 0.45),
                 QPointF(centre.x() + radius, centre.y()));
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 0, -180);
    path.cubicTo(QPointF(centre.x() - radius, centre.y() - radius * 0.45),
                 QPointF(tip.x() - radius * 0.35, centre.y() - radius * 1.0), tip);
    path.closeSubpath();
    return path;
}

// The white glyph of a caption button, outlined in a dark line so it reads on light and
// dark backgrounds alike.
void StrokeGlyph(QPainter& p, const QPainterPath& glyph, qreal width, int outlineAlpha) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, outlineAlpha), width + 2.0, Qt::SolidLine, Qt::SquareCap,
                  Qt::MiterJoin));
    p.drawPath(glyph);
    p.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(glyph);
}

}  // namespace

QImage PaintBackground() {
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A calm dusk sky: deep blue at the top left easing into teal at the bottom right.
    QLinearGradient sky(0, 0, 800, 600);
    sky.setColorAt(0.0, QColor(0x17, 0x3a, 0x63));
    sky.setColorAt(0.45, QColor(0x21, 0x5f, 0x86));
    sky.setColorAt(1.0, QColor(0x2b, 0x86, 0x8f));
    p.fillRect(image.rect(), sky);

    // Soft glows of light, as out-of-focus highlights in a photograph.
    struct Glow {
        qreal x, y, radius;
        QColor colour;
    };
    const Glow glows[] = {
        {640, 40, 320, QColor(120, 200, 230, 70)}, {120, 560, 260, QColor(90, 210, 190, 55)},
        {520, 120, 60, QColor(255, 255, 255, 38)}, {700, 190, 34, QColor(255, 255, 255, 30)},
        {380, 60, 22, QColor(255, 255, 255, 34)},  {250, 150, 46, QColor(255, 255, 255, 20)},
        {90, 70, 30, QColor(255, 255, 255, 22)},   {460, 540, 40, QColor(255, 255, 255, 22)},
        {730, 520, 70, QColor(255, 255, 255, 18)},
    };
    p.setPen(Qt::NoPen);
    for (const Glow& glow : glows) {
        QRadialGradient light(glow.x, glow.y, glow.radius);
        QColor clear = glow.colour;
        clear.setAlpha(0);
        light.setColorAt(0.0, glow.colour);
        light.setColorAt(0.55, QColor(glow.colour.red(), glow.colour.green(), glow.colour.blue(),
                                      glow.colour.alpha() / 2));
        light.setColorAt(1.0, clear);
        p.setBrush(light);
        p.drawEllipse(QPointF(glow.x, glow.y), glow.radius, glow.radius);
    }

    // A long, gentle swell of lighter water across the lower half.
    QPainterPath swell;
    swell.moveTo(0, 430);
    swell.cubicTo(220, 360, 520, 500, 800, 400);
    swell.lineTo(800, 600);
    swell.lineTo(0, 600);
    swell.closeSubpath();
    QLinearGradient swellShade(0, 380, 0, 600);
    swellShade.setColorAt(0.0, QColor(255, 255, 255, 26));
    swellShade.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(swellShade);
    p.drawPath(swell);
    p.end();

    // Fine grain keeps the gradients free of bands once compressed.
    Grain grain;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int d = grain.Next(5) - 2;
            row[x] =
                qRgb(std::clamp(qRed(row[x]) + d, 0, 255), std::clamp(qGreen(row[x]) + d, 0, 255),
                     std::clamp(qBlue(row[x]) + d, 0, 255));
        }
    }
    return image;
}

QImage PaintCloseButton(int state) {
    QImage image = Blank(39, 19);
    QPainter p(&image);
    const QRect field(0, 0, 38, 18);
    if (state == 0) {
        p.fillRect(field, QColor(255, 255, 255, 30));
    } else {
        p.fillRect(field, QColor(241, 50, 50, 205));
    }
    // The edge that separates the button from what lies right of and below it.
    p.fillRect(QRect(38, 0, 1, 19), QColor(0, 0, 0, 110));
    p.fillRect(QRect(0, 18, 38, 1), QColor(0, 0, 0, 110));

    p.setRenderHint(QPainter::Antialiasing);
    const qreal shift = state == 2 ? 1.0 : 0.0;
    const QPointF centre(19.0 + shift, 9.0 + shift);
    const qreal arm = 3.5;
    QPainterPath cross;
    cross.moveTo(centre + QPointF(-arm, -arm));
    cross.lineTo(centre + QPointF(arm, arm));
    cross.moveTo(centre + QPointF(arm, -arm));
    cross.lineTo(centre + QPointF(-arm, arm));
    StrokeGlyph(p, cross, 1.7, state == 0 ? 120 : 70);
    return image;
}

QImage PaintMinimiseButton(int state) {
    QImage image = Blank(27, 19);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor(255, 255, 255, state == 0 ? 30 : 128));
    const int shift = state == 2 ? 1 : 0;
    // Crisp, on whole pixels: a 9 x 2 bar in a one-pixel dark frame.
    const QRect bar(9 + shift, 10 + shift, 9, 2);
    p.fillRect(bar.adjusted(-1, -1, 1, 1), QColor(0, 0, 0, state == 0 ? 120 : 100));
    p.fillRect(bar, Qt::white);
    return image;
}

QImage PaintNavIconWatermark() {
    QImage art = Blank(64, 64);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        // A photograph in a white mount, in the upper part: the label covers the bottom.
        const QRectF mount(13, 6, 36, 29);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 250, 247));
        p.drawRoundedRect(mount, 3, 3);
        const QRectF photo = mount.adjusted(3, 3, -3, -3);
        QPainterPath photoClip;
        photoClip.addRoundedRect(photo, 1.5, 1.5);
        p.setClipPath(photoClip);
        QLinearGradient sky(photo.topLeft(), photo.bottomLeft());
        sky.setColorAt(0.0, QColor(0x6c, 0xc4, 0xf0));
        sky.setColorAt(1.0, QColor(0xc9, 0xec, 0xfb));
        p.fillRect(photo, sky);
        p.setBrush(QColor(0xff, 0xd2, 0x4a));
        p.drawEllipse(QPointF(photo.left() + 7, photo.top() + 6.5), 3.2, 3.2);
        QPainterPath far;
        far.moveTo(photo.left(), photo.bottom());
        far.lineTo(photo.left() + 12, photo.top() + 10);
        far.lineTo(photo.left() + 19, photo.top() + 16);
        far.lineTo(photo.left() + 24, photo.top() + 11);
        far.lineTo(photo.right(), photo.top() + 18);
        far.lineTo(photo.right(), photo.bottom());
        far.closeSubpath();
        p.setBrush(QColor(0x3f, 0xa7, 0x7a));
        p.drawPath(far);
        QPainterPath near;
        near.moveTo(photo.left(), photo.bottom());
        near.lineTo(photo.left(), photo.top() + 19);
        near.cubicTo(photo.left() + 10, photo.top() + 15, photo.left() + 18, photo.top() + 22,
                     photo.right(), photo.top() + 17);
        near.lineTo(photo.right(), photo.bottom());
        near.closeSubpath();
        p.setBrush(QColor(0x2a, 0x80, 0x5e));
        p.drawPath(near);
        p.setClipping(false);

        // The mark: a water drop on a round seal at the corner, half transparent the way
        // a watermark lies over a picture.
        const QPointF seal(45.5, 33.0);
        p.setBrush(QColor(255, 255, 255, 215));
        p.setPen(QPen(QColor(0x1b, 0x6f, 0xb5), 1.2));
        p.drawEllipse(seal, 10.0, 10.0);
        QLinearGradient water(seal.x(), seal.y() - 8, seal.x(), seal.y() + 7);
        water.setColorAt(0.0, QColor(0x4f, 0xb8, 0xf5));
        water.setColorAt(1.0, QColor(0x15, 0x63, 0xc0));
        p.setPen(Qt::NoPen);
        p.setBrush(water);
        p.drawPath(Droplet(QPointF(seal.x(), seal.y() - 7.5), 4.8));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(seal.x() - 1.8, seal.y() + 1.8), 1.3, 1.6);
    }
    return WithShadow(art, 1, 2, 2, 0.45);
}

QImage PaintNavIconShop() {
    QImage art = Blank(64, 64);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        // A shopping bag, handle first so the body covers its ends.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x8a, 0x2c, 0x12), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(24, 6, 16, 16), 0, 180 * 16);
        QPainterPath body;
        body.moveTo(17, 14);
        body.lineTo(47, 14);
        body.lineTo(49.5, 42);
        body.quadTo(49.8, 45, 46.8, 45);
        body.lineTo(17.2, 45);
        body.quadTo(14.2, 45, 14.5, 42);
        body.closeSubpath();
        QLinearGradient orange(0, 14, 0, 45);
        orange.setColorAt(0.0, QColor(0xff, 0x9f, 0x43));
        orange.setColorAt(1.0, QColor(0xf0, 0x5a, 0x28));
        p.setPen(Qt::NoPen);
        p.setBrush(orange);
        p.drawPath(body);
        // The fold under the opening.
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawRect(QRectF(17, 14, 30, 3));
        p.setBrush(QColor(0x8a, 0x2c, 0x12));
        p.drawEllipse(QPointF(25, 20), 1.4, 1.4);
        p.drawEllipse(QPointF(39, 20), 1.4, 1.4);

        // A percent sign for the offers.
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(37.5, 26), QPointF(26.5, 40));
        p.setPen(QPen(Qt::white, 1.9));
        p.drawEllipse(QPointF(27.5, 28.5), 2.6, 2.6);
        p.drawEllipse(QPointF(36.5, 37.5), 2.6, 2.6);

        // A small spark: something new on offer.
        QPainterPath spark;
        const QPointF c(51.5, 10.5);
        for (int i = 0; i < 8; ++i) {
            const qreal radius = (i % 2 == 0) ? 6.0 : 1.7;
            const qreal angle = qDegreesToRadians(-90.0 + i * 45.0);
            const QPointF point(c.x() + radius * qCos(angle), c.y() + radius * qSin(angle));
            if (i == 0) {
                spark.moveTo(point);
            } else {
                spark.lineTo(point);
            }
        }
        spark.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xff, 0xe0, 0x6a));
        p.drawPath(spark);
    }
    return WithShadow(art, 1, 2, 2, 0.45);
}

QImage PaintWindowIcon(int size) {
    QImage art = Blank(size, size);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        // Drawn on a 64-unit grid: the desktop's icon sizes are the same shapes scaled,
        // and at 64 the scale is 1, so the embedded icon stays as it was.
        p.scale(size / 64.0, size / 64.0);
        const QRectF tile(3, 3, 58, 58);
        QLinearGradient teal(tile.topLeft(), tile.bottomRight());
        teal.setColorAt(0.0, QColor(0x36, 0xc2, 0xb4));
        teal.setColorAt(1.0, QColor(0x1a, 0x5f, 0xb0));
        p.setPen(QPen(QColor(0x0e, 0x3d, 0x73), 2.0));
        p.setBrush(teal);
        p.drawRoundedRect(tile, 13, 13);
        // The program's mark: a bold white water drop, which still reads at 16 x 16.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(Droplet(QPointF(32, 10), 14));
    }
    return art;
}

QImage PaintSizeGrip() {
    QImage image = Blank(9, 8);
    // Three engraved strokes along the diagonals x + y = s: a dark line with a light one
    // just below and right of it, filling the corner triangle.
    const QColor dark(40, 40, 40, 200);
    const QColor light(255, 255, 255, 190);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int s = x + y;
            if (s == 8 || s == 11 || s == 14) image.setPixelColor(x, y, dark);
            if (s == 9 || s == 12 || s == 15) image.setPixelColor(x, y, light);
        }
    }
    return image;
}

QImage PaintNavOverlay(bool pressed) {
    // The pressed look is the same design, a good deal fainter.
    const qreal strength = pressed ? 0.78 : 1.0;
    auto alpha = [strength](int value) { return static_cast<int>(value * strength); };
    QImage image = Blank(64, 64);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF inner(2, 2, 60, 60);
    QPainterPath innerShape;
    innerShape.addRoundedRect(inner, 4, 4);

    // Gloss: strongest along the top, gone by mid-height.
    QLinearGradient gloss(0, 2, 0, 32);
    gloss.setColorAt(0.0, QColor(255, 255, 255, alpha(190)));
    gloss.setColorAt(0.35, QColor(255, 255, 255, alpha(95)));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillPath(innerShape, gloss);
    // Faint glow rising from the bottom edge.
    QRadialGradient glow(32, 66, 34);
    glow.setColorAt(0.0, QColor(255, 255, 255, alpha(80)));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillPath(innerShape, glow);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, alpha(110)), 1.0));
    p.drawRoundedRect(QRectF(0.5, 0.5, 63, 63), 5, 5);
    p.setPen(QPen(QColor(255, 255, 255, alpha(192)), 1.0));
    p.drawRoundedRect(QRectF(1.5, 1.5, 61, 61), 4, 4);
    return image;
}

QImage PaintSampleWatermark() {
    QImage art = Blank(250, 250);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QPointF centre(125, 125);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 46));
        p.drawEllipse(centre, 112, 112);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 235), 5));
        p.drawEllipse(centre, 112, 112);
        p.setPen(QPen(QColor(255, 255, 255, 210), 1.6));
        p.drawEllipse(centre, 100, 100);
        p.drawEllipse(centre, 62, 62);

        // Lettering round the ring: the name along the top, a line along the bottom.
        QFont ringFont(QStringLiteral("DejaVu Sans"));
        ringFont.setBold(true);
        ringFont.setPixelSize(15);
        p.setFont(ringFont);
        p.setPen(QColor(255, 255, 255, 235));
        // Angles run counter-clockwise from the right; both lines read left to right.
        auto ringText = [&](const QString& text, qreal radius, bool top) {
            const QFontMetricsF metrics(ringFont);
            const qreal spacing = 1.5;
            qreal length = 0;
            for (const QChar ch : text) length += metrics.horizontalAdvance(ch) + spacing;
            const qreal span = qRadiansToDegrees(length / radius);
            qreal angle = top ? 90 + span / 2 : 270 - span / 2;
            for (const QChar ch : text) {
                const qreal advance = metrics.horizontalAdvance(ch);
                const qreal step = qRadiansToDegrees((advance + spacing) / radius);
                const qreal middle = top ? angle - step / 2 : angle + step / 2;
                const qreal radians = qDegreesToRadians(middle);
                p.save();
                p.translate(centre.x() + radius * qCos(radians),
                            centre.y() - radius * qSin(radians));
                p.rotate(top ? 90 - middle : 270 - middle);
                p.drawText(QPointF(-advance / 2, metrics.capHeight() / 2), QString(ch));
                p.restore();
                angle = top ? angle - step : angle + step;
            }
        };
        ringText(QStringLiteral("QUORVANE"), 81, true);
        ringText(QStringLiteral("ORIGINAL"), 81, false);
        // Stars between the two lines of lettering.
        for (qreal deg : {0.0, 180.0}) {
            QPainterPath star;
            const QPointF c(centre.x() + 82 * qCos(qDegreesToRadians(deg)),
                            centre.y() - 82 * qSin(qDegreesToRadians(deg)));
            for (int i = 0; i < 10; ++i) {
                const qreal r = (i % 2 == 0) ? 6.0 : 2.6;
                const qreal a = qDegreesToRadians(-90.0 + i * 36.0);
                const QPointF point(c.x() + r * qCos(a), c.y() + r * qSin(a));
                if (i == 0) {
                    star.moveTo(point);
                } else {
                    star.lineTo(point);
                }
            }
            star.closeSubpath();
            p.fillPath(star, QColor(255, 255, 255, 235));
        }

        // The centre: the same water drop as the program's mark, and the word.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 240));
        p.drawPath(Droplet(QPointF(125, 74), 14));
        QFont word(QStringLiteral("DejaVu Sans"));
        word.setBold(true);
        word.setPixelSize(25);
        word.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        p.setFont(word);
        p.setPen(QColor(255, 255, 255, 245));
        p.drawText(QRectF(60, 116, 130, 30), Qt::AlignCenter, QStringLiteral("SAMPLE"));
        QFont small(QStringLiteral("Noto Sans CJK SC"));
        small.setPixelSize(16);
        p.setFont(small);
        p.drawText(QRectF(60, 146, 130, 24), Qt::AlignCenter, QStringLiteral("水印示例"));
    }
    // A soft dark halo keeps the white mark readable on light photographs too.
    return WithShadow(art, 0, 1, 3, 0.55);
}
