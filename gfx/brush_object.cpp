/*
 * Solid brushes for the drawing layer: each successful call records success in the shared status,
 * and destruction empties the brush through Delete, which leaves the status alone when already
 * empty.
 */
#include "brush_object.h"

#include <QColor>

#include "drawing_state.h"

namespace quorvane {

BrushObject::~BrushObject() { Delete(); }

bool BrushObject::Delete() {
    if (GetNativeHandle() == nullptr) return false;
    SetNativeHandle(nullptr);
    return StoreStatus(kStatusOk);
}

bool BrushObject::CreateSolid(uint32_t argb) {
    // QRgb has the same 0xAARRGGBB layout.
    SetNativeHandle(std::make_unique<QBrush>(QColor::fromRgba(argb)));
    return StoreStatus(kStatusOk);
}

}  // namespace quorvane
