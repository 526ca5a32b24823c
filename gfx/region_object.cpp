/*
 * Releases a region's outline on Delete or destruction, storing kStatusOk only when one was held.
 */
#include "region_object.h"

#include "drawing_state.h"

namespace quorvane {

RegionObject::~RegionObject() { Delete(); }

bool RegionObject::Delete() {
    if (GetNativeHandle() == nullptr) return false;
    SetNativeHandle(nullptr);
    return StoreStatus(kStatusOk);
}

}  // namespace quorvane
