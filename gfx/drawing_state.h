#pragma once

#include <cstdint>

#include "gdi_status.h"

namespace quorvane {

// State shared by every object of the drawing layer. There is one status for the whole
// layer, not one per object: it always holds the outcome of the layer's latest call that
// produces one. Everything runs on the user-interface thread, so it is not locked.
struct DrawingState {
    int32_t lastStatus = kStatusOk;
};

// The process-wide state record.
DrawingState& CurrentDrawingState();

// Records `status` as the latest one; true when it is success. Every operation that
// reports a success flag ends with this, so the flag and lastStatus never disagree.
inline bool StoreStatus(int32_t status) {
    CurrentDrawingState().lastStatus = status;
    return status == kStatusOk;
}

}  // namespace quorvane
