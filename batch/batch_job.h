#pragma once

#include "batch/batch_options.h"
#include "batch/batch_plan.h"
#include "picture/picture.h"
#include "result/result.h"

namespace quorvane {

// Reads, turns upright, composes and writes one file; succeeds when the output has
// been written. Thread-safe: the watermark is shared read-only and everything else
// belongs to the call.
Status ProcessBatchJob(const BatchJob& job, const BatchOptions& options, const SharedPicture& watermark);

}  // namespace quorvane
