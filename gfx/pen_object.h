#pragma once

#include <QPen>
#include <cstdint>

#include "drawing_object.h"
#include "graphics_unit.h"

namespace quorvane {

// A pen for outlines: square corners and flat ends, the stroke centred on the line.
class PenObject : public DrawingObject<QPen> {
public:
    PenObject() = default;
    ~PenObject();
    PenObject(PenObject&&) noexcept = default;
    PenObject& operator=(PenObject&&) noexcept = default;

    // Releases the pen; false at once, status untouched, when empty.
    bool Delete();

    // Replaces the pen with one of colour `argb` and `width` in `unit` (world units, which
    // are pixels, when omitted). A negative width or an unknown unit is refused with
    // kStatusInvalidParameter and leaves the object as it was.
    bool CreatePen(uint32_t argb, float width, int32_t unit = kUnitWorld);
};

}  // namespace quorvane
