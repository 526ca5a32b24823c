/*
 * Releasing an attribute set that holds nothing does nothing, so the destructor is harmless after
 * an explicit Dispose.
 */
#include "image_attributes_object.h"

#include "drawing_state.h"

namespace quorvane {

ImageAttributesObject::~ImageAttributesObject() { Dispose(); }

bool ImageAttributesObject::Dispose() {
    if (GetNativeHandle() == nullptr) return false;
    SetNativeHandle(nullptr);
    return StoreStatus(kStatusOk);
}

}  // namespace quorvane
