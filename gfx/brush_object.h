#pragma once

#include <QBrush>
#include <cstdint>

#include "drawing_object.h"

namespace quorvane {

// A solid-fill brush.
class BrushObject : public DrawingObject<QBrush> {
public:
    BrushObject() = default;
    ~BrushObject();
    BrushObject(BrushObject&&) noexcept = default;
    BrushObject& operator=(BrushObject&&) noexcept = default;

    // Releases the brush; false at once, status untouched, when empty.
    bool Delete();

    // Replaces the brush with one of colour `argb` (0xAARRGGBB; alpha 255 is opaque).
    bool CreateSolid(uint32_t argb);
};

}  // namespace quorvane
