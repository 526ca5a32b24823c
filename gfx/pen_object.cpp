#include "pen_object.h"

#include <QColor>

#include "drawing_state.h"

namespace quorvane {

PenObject::~PenObject() { Delete(); }

bool PenObject::Delete() {
    if (GetNativeHandle() == nullptr) return false;
    SetNativeHandle(nullptr);
    return StoreStatus(kStatusOk);
}

bool PenObject::CreatePen(uint32_t argb, float width, int32_t unit) {
    const float pixelsPerUnit = PixelsPerUnit(unit);
    if (pixelsPerUnit == 0 || !(width >= 0)) return StoreStatus(kStatusInvalidParameter);
    auto pen = std::make_unique<QPen>(QColor::fromRgba(argb));
    pen->setWidthF(width * pixelsPerUnit);
    // Rectangles get sharp corners, and open lines end where they are told to.
    pen->setJoinStyle(Qt::MiterJoin);
    pen->setCapStyle(Qt::FlatCap);
    SetNativeHandle(std::move(pen));
    return StoreStatus(kStatusOk);
}

}  // namespace quorvane
