#pragma once

#include "batch/batch_options.h"
#include "batch/batch_plan.h"
#include "picture/picture.h"
#include "result/result.h"

namespace quorvane {

// How an output was written.
enum class WritePath {
    WholePhoto,  // decoded, turned upright, composed and encoded whole
    KeptBlocks,  // a JPEG's blocks away from the watermark kept as they were
};

// The name of a path in reports: "whole" or "blocks".
const char* WritePathName(WritePath path);

// Reads, turns upright, composes and writes one file; succeeds when the output has
// been written, and says how. Thread-safe: the watermark is shared read-only and
// everything else belongs to the call.
Result<WritePath> ProcessBatchJob(const BatchJob& job, const BatchOptions& options, const SharedPicture& watermark);

}  // namespace quorvane
