#pragma once

#include <cstdint>

#include "picture/jpeg_error.h"

namespace quorvane {

// Bounds the work libjpeg does on a file's scans, for every reading of a whole file
// (pixels or coefficients). Every scan of a progressive or multi-scan file makes libjpeg
// walk the blocks of its components again, however few bytes the scan holds, so a few
// kilobytes of repeated scans could keep it busy for minutes; past the limit the step
// stops with a reason. Point the decompressor's `progress` at one before reading its
// header; `errors` must be the decompressor's.
struct JpegScanLimit : jpeg_progress_mgr {
    explicit JpegScanLimit(JpegErrors& errors);

    JpegErrors& errors;
    int countedScans = 0;  // scans whose blocks are in scanBlocks
    int64_t scanBlocks = 0;
};

}  // namespace quorvane
