#pragma once

#include <span>

#include "storage/atomic_file_writer.h"

#include "batch/batch_options.h"
#include "batch/batch_plan.h"
#include "picture/picture.h"
#include "result/result.h"

namespace quorvane {

// How an output was written.
enum class WritePath {
    WholePhoto,  // decoded, turned upright, composed and encoded whole
    KeptBlocks,  // a JPEG's blocks away from the watermark kept as they were, coded again
    KeptBits,    // a JPEG's coded bits away from the watermark carried over as they were
};

// The name of a path in reports: "whole", "blocks" or "bits".
const char* WritePathName(WritePath path);

// Reads, turns upright, composes and writes one file; succeeds when the output has
// been written, and says how. Thread-safe: the watermark is shared read-only and
// everything else belongs to the call. `uprightPhoto`, when given, is the input as
// DecodeUprightPicture gives it (the window holds it already): it stands in for the
// decode of a whole-photo output, while the metadata still comes from the file and a
// JPEG whose blocks can be kept still keeps them. `guard`, when given, decides whether
// each file may take its name (a run's OutputGuard). `inputBytes`, when given, are the
// input file's bytes as read already (the window holds them): the file is not read again.
Result<WritePath> ProcessBatchJob(const BatchJob& job, const BatchOptions& options, const SharedPicture& watermark,
                                  const SharedPicture& uprightPhoto = {}, CommitGuard* guard = nullptr,
                                  std::span<const uint8_t> inputBytes = {});

}  // namespace quorvane
