#pragma once

#include "drawing_object.h"

namespace quorvane {

// Adjustments applied to a picture as it is drawn. The program draws every picture as
// it is, so a set carries no adjustments and drawing with one is drawing without.
struct ImageAttributes {};

// A set of image attributes; an empty object stands for none.
class ImageAttributesObject : public DrawingObject<ImageAttributes> {
public:
    ImageAttributesObject() = default;
    ~ImageAttributesObject();
    ImageAttributesObject(ImageAttributesObject&&) noexcept = default;
    ImageAttributesObject& operator=(ImageAttributesObject&&) noexcept = default;

    // Releases the set; false at once, status untouched, when empty.
    bool Dispose();
};

}  // namespace quorvane
