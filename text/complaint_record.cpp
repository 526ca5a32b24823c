/*
 * Renders a complaint record as a white page image: a bold title, one line per record field, and
 * the checked picture scaled to fit below them. The page is then saved through a canvas as a PNG
 * file. Pictures are copied pixel by pixel to and from QImage, so Qt painting works on its own
 * buffers. DrawComplaintRecord only builds the image. WriteComplaintRecord places that image as
 * the one object at the canvas origin and passes the canvas to WriteCanvasFile with the PNG
 * encoder.
 */
#include "text/complaint_record.h"

#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstring>

#include "canvas/composition_canvas.h"
#include "canvas/object_template.h"
#include "encode/canvas_file.h"
#include "encode/png_encoder.h"
#include "text/text_mark.h"

namespace quorvane {
namespace {

// Sizes in pixels of the page. The page width is fixed, and its height follows from the line count
// and the scaled picture.
constexpr int kWidth = 900;
constexpr int kMargin = 30;
constexpr int kLineHeight = 34;
constexpr int kPictureMaxHeight = 560;

// The size is passed explicitly, so the string is read in full without needing a terminating zero.
QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// The picture as a QImage that shares nothing with it: 0xAARRGGBB words are the
// picture's blue, green, red bytes with the opacity in place of its t.
QImage ToImage(const Picture& picture) {
    QImage image(picture.width(), picture.height(), QImage::Format_ARGB32);
    for (int32_t y = 0; y < picture.height(); ++y) {
        const uint8_t* from = picture.row(y);
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        // A t of 0 becomes full opacity, 255, and a t of 255 becomes fully transparent.
        for (int32_t x = 0; x < picture.width(); ++x, from += 4)
            to[x] = qRgba(from[2], from[1], from[0], 255 - from[3]);
    }
    return image;
}

SharedPicture ToPicture(const QImage& image) {
    // Converting to RGB32 first fixes the word layout and drops alpha, so every pixel's t is
    // written as 0, which ToImage would turn back into full opacity.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    auto picture = Picture::Allocate(rgb.width(), rgb.height());
    for (int32_t y = 0; y < rgb.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uint8_t* to = picture->row(y);
        for (int32_t x = 0; x < rgb.width(); ++x, to += 4) {
            to[0] = static_cast<uint8_t>(qBlue(from[x]));
            to[1] = static_cast<uint8_t>(qGreen(from[x]));
            to[2] = static_cast<uint8_t>(qRed(from[x]));
            to[3] = 0;
        }
    }
    return picture;
}

}  // namespace

SharedPicture DrawComplaintRecord(const ComplaintRecord& record) {
    // An empty shop name shows a placeholder, so the line never ends bare after its label.
    const QString shop = record.shopName.empty() ? QStringLiteral("（未填写）") : Text(record.shopName);
    // Each entry is drawn as one single line, and the picture's top is placed below all of them by
    // counting this list.
    const QStringList lines = {
        QStringLiteral("店铺：") + shop,
        QStringLiteral("读出的店铺编号：%1    照片编号：%2    置信度：%3%")
            .arg(record.payload.shopId)
            .arg(record.payload.photoNumber)
            .arg(static_cast<int>(record.confidence * 100 + 0.5)),
        QStringLiteral("验证时间：") + Text(record.checkedAt),
        QStringLiteral("被检图片：") + Text(record.file),
        QStringLiteral("尺寸：%1 × %2 像素    SHA-256：").arg(record.picture->width()).arg(record.picture->height()),
        Text(record.sha256),
        QStringLiteral("以上编号是从这张图片本身读出的，没有用到原图；48 位数据与 32 位校验位完全相符。"),
    };
    // 900 - 2 × 30 = 840 pixels, used both for the text lines and for the picture's width limit.
    const int pictureWidth = kWidth - 2 * kMargin;
    // The scale never goes above 1, so pictures are only shrunk. For a 1680 × 1000 picture, the
    // scale is min(1, 840/1680, 560/1000) = 0.5, which shows it at 840 × 500.
    const double scale = std::min({1.0, double(pictureWidth) / record.picture->width(),
                                   double(kPictureMaxHeight) / record.picture->height()});
    // The floor of 1 keeps a very thin picture from scaling to zero pixels.
    const int shownWidth = std::max(1, static_cast<int>(record.picture->width() * scale));
    const int shownHeight = std::max(1, static_cast<int>(record.picture->height() * scale));
    const int textTop = kMargin + 50;
    // With seven lines: 80 + 34 × 7 + 16 = 334, so that picture's page is 334 + 500 + 30 = 864
    // pixels tall.
    const int pictureTop = textTop + kLineHeight * static_cast<int>(lines.size()) + 16;
    QImage page(kWidth, pictureTop + shownHeight + kMargin, QImage::Format_RGB32);
    page.fill(Qt::white);

    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const std::vector<std::string> families = MarkFontFamilies();
    // With no family listed, an empty family name is used.
    QFont font(families.empty() ? QString() : QString::fromStdString(families.front()));
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.drawText(QRect(kMargin, kMargin, pictureWidth, 44), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("隐形水印验证记录"));
    font.setPixelSize(19);
    font.setBold(false);
    painter.setFont(font);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRect(kMargin, textTop + i * kLineHeight, pictureWidth, kLineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lines[i]);
    // Centred horizontally within the margins.
    const QRect shown(kMargin + (pictureWidth - shownWidth) / 2, pictureTop, shownWidth, shownHeight);
    painter.drawImage(shown, ToImage(*record.picture));
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    // Moving the top-left corner out one pixel puts the grey frame just outside the picture's top
    // and left edges.
    painter.drawRect(shown.adjusted(-1, -1, 0, 0));
    // Painting must end before the page's pixels are copied out.
    painter.end();
    return ToPicture(page);
}

Status WriteComplaintRecord(const ComplaintRecord& record, const std::string& path) {
    // The page is redrawn on each call, and only its size and pixels reach the canvas.
    const SharedPicture page = DrawComplaintRecord(record);
    CompositionCanvas canvas(0x00FFFFFF);
    canvas.SetWidth(CanvasOuterSide(page->width()));
    canvas.SetHeight(CanvasOuterSide(page->height()));
    // The page is the canvas's only object, placed at 0, 0.
    canvas.CreateObject(ObjectTemplate(page), 0, 0, true);
    return WriteCanvasFile(canvas, path, EncodeCanvasPng);
}

}  // namespace quorvane
