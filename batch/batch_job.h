#pragma once

#include <string>

#include "batch/batch_options.h"
#include "batch/batch_plan.h"
#include "picture/picture.h"

namespace quorvane {

// Reads, turns upright, composes and writes one file; returns the reason of a failure
// or "" when the output has been written. Thread-safe: the watermark is shared
// read-only and everything else belongs to the call.
std::string ProcessBatchJob(const BatchJob& job, const BatchOptions& options, const SharedPicture& watermark);

}  // namespace quorvane
