#include "graphics_object.h"

#include <QImage>
#include <QPen>
#include <cmath>

#include "brush_object.h"
#include "drawing_state.h"
#include "font_object.h"
#include "image_object.h"
#include "offscreen_surface.h"
#include "pen_object.h"
#include "string_format_object.h"
#include "text_conversion.h"

namespace quorvane {

namespace {

// Stands in for "no limit" on a layout side: far beyond any surface.
constexpr qreal kUnboundedLength = 1.0e7;

// Where an aliased stroke lands must not depend on the surface's density. On a plain
// surface Qt puts a stroke of odd width w along x over the pixels from x - (w - 1) / 2
// on (the spare pixel to the right and below) and one of even width symmetrically.
// On a denser surface the same logical width is a different number of device pixels,
// so the stroke is moved by the difference, in logical units: a 1-pixel border then
// still covers exactly the window pixel it covers on a plain screen. (A pen of width 0
// is one device pixel at any density and stays where Qt puts it.)
qreal AliasedStrokeOffset(const QPainter& painter) {
    const qreal ratio = painter.device()->devicePixelRatioF();
    const qreal width = painter.pen().widthF();
    if (ratio == 1 || width <= 0 || painter.testRenderHint(QPainter::Antialiasing)) return 0;
    const auto odd = [](qreal pixels) { return std::lround(pixels) % 2 == 1; };
    return (odd(width) ? 0.5 : 0) - (odd(width * ratio) ? 0.5 / ratio : 0);
}

}  // namespace

GraphicsObject::~GraphicsObject() { Delete(); }

bool GraphicsObject::Delete() {
    QPainter* painter = GetNativeHandle();
    if (painter == nullptr) return false;
    painter->end();
    SetNativeHandle(nullptr);
    return StoreStatus(kStatusOk);
}

bool GraphicsObject::CreateFromHdc(OffscreenSurface* surface) {
    if (surface == nullptr) return StoreStatus(kStatusInvalidParameter);
    // Our own context may be the one drawing into this surface; it goes first.
    Delete();
    if (surface->pixels().isNull()) return StoreStatus(kStatusGenericError);
    if (surface->pixels().paintingActive()) return StoreStatus(kStatusObjectBusy);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&surface->pixels())) return StoreStatus(kStatusGenericError);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setRenderHint(QPainter::Antialiasing, false);
    SetNativeHandle(std::move(painter));
    return StoreStatus(kStatusOk);
}

bool GraphicsObject::SetSmoothingMode(int32_t mode) {
    QPainter* painter = GetNativeHandle();
    if (painter == nullptr || mode < kSmoothingModeDefault || mode > kSmoothingModeAntiAlias) {
        return StoreStatus(kStatusInvalidParameter);
    }
    painter->setRenderHint(QPainter::Antialiasing,
                           mode == kSmoothingModeHighQuality || mode == kSmoothingModeAntiAlias);
    return StoreStatus(kStatusOk);
}

bool GraphicsObject::DrawRectangle(const PenObject& pen, float x, float y, float width,
                                   float height) {
    QPainter* painter = GetNativeHandle();
    if (painter == nullptr || pen.GetNativeHandle() == nullptr) {
        return StoreStatus(kStatusInvalidParameter);
    }
    painter->setPen(*pen.GetNativeHandle());
    painter->setBrush(Qt::NoBrush);
    const qreal offset = AliasedStrokeOffset(*painter);
    painter->drawRect(QRectF(x + offset, y + offset, width, height));
    return StoreStatus(kStatusOk);
}

bool GraphicsObject::FillRectangle(const BrushObject& brush, float x, float y, float width,
                                   float height) {
    QPainter* painter = GetNativeHandle();
    if (painter == nullptr || brush.GetNativeHandle() == nullptr) {
        return StoreStatus(kStatusInvalidParameter);
    }
    painter->fillRect(QRectF(x, y, width, height), *brush.GetNativeHandle());
    return StoreStatus(kStatusOk);
}

bool GraphicsObject::DrawString(std::string_view text, const FontObject& font,
                                const BrushObject& brush, const FloatRect& layout,
                                const StringFormatObject* format) {
    QString wide = ToWideText(text);
    const qsizetype end = wide.indexOf(QChar(u'\0'));
    if (end >= 0) wide.truncate(end);

    QPainter* painter = GetNativeHandle();
    if (painter == nullptr || font.GetNativeHandle() == nullptr ||
        brush.GetNativeHandle() == nullptr) {
        return StoreStatus(kStatusInvalidParameter);
    }
    const bool hasFormat = format != nullptr && format->GetNativeHandle() != nullptr;
    TextFormat textFormat =
        hasFormat ? *format->GetNativeHandle() : StringFormatObject::FormatForFlags(0);

    const bool unboundedWidth = layout.width <= 0;
    const bool unboundedHeight = layout.height <= 0;
    const QRectF box(layout.x, layout.y, unboundedWidth ? kUnboundedLength : layout.width,
                     unboundedHeight ? kUnboundedLength : layout.height);
    if (unboundedWidth) textFormat.option.setWrapMode(QTextOption::NoWrap);

    painter->save();
    if (textFormat.clip) painter->setClipRect(box, Qt::IntersectClip);
    painter->setFont(*font.GetNativeHandle());
    painter->setPen(QPen(*brush.GetNativeHandle(), 0));
    painter->drawText(box, wide, textFormat.option);
    painter->restore();
    return StoreStatus(kStatusOk);
}

bool GraphicsObject::DrawImage(const ImageObject& image, float x, float y, float width,
                               float height, int32_t unit) {
    const auto pictureWidth = static_cast<float>(image.GetWidth());
    const auto pictureHeight = static_cast<float>(image.GetHeight());
    return DrawImagePart(image, x, y, width, height, 0, 0, pictureWidth, pictureHeight, unit);
}

bool GraphicsObject::DrawImagePart(const ImageObject& image, float x, float y, float width,
                                   float height, float srcX, float srcY, float srcWidth,
                                   float srcHeight, int32_t unit,
                                   const ImageAttributesObject* /*attributes*/) {
    QPainter* painter = GetNativeHandle();
    const QImage* picture = image.GetNativeHandle();
    const float pixelsPerUnit = PixelsPerUnit(unit);
    if (painter == nullptr || picture == nullptr || pixelsPerUnit == 0) {
        return StoreStatus(kStatusInvalidParameter);
    }
    // Qt reads a source side of 0 or less as "to the picture's edge"; here an empty
    // source or destination draws nothing.
    if (srcWidth <= 0 || srcHeight <= 0 || width == 0 || height == 0) {
        return StoreStatus(kStatusOk);
    }
    painter->drawImage(QRectF(x, y, width, height), *picture,
                       QRectF(srcX * pixelsPerUnit, srcY * pixelsPerUnit, srcWidth * pixelsPerUnit,
                              srcHeight * pixelsPerUnit));
    return StoreStatus(kStatusOk);
}

}  // namespace quorvane
