#pragma once

#include <QPainterPath>

#include "drawing_object.h"

namespace quorvane {

// An area of the drawing plane, as an outline.
class RegionObject : public DrawingObject<QPainterPath> {
public:
    RegionObject() = default;
    ~RegionObject();
    RegionObject(RegionObject&&) noexcept = default;
    RegionObject& operator=(RegionObject&&) noexcept = default;

    // Releases the region; false at once, status untouched, when empty.
    bool Delete();
};

}  // namespace quorvane
