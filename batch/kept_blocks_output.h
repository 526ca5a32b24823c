#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "batch/batch_job.h"
#include "batch/batch_options.h"
#include "encode/jpeg_block_edit.h"
#include "picture/jpeg_metadata.h"
#include "picture/picture.h"
#include "result/result.h"
#include "storage/atomic_file_writer.h"

namespace quorvane {

// Writes the watermarked JPEG `output` from the JPEG `input` by encoding again only the
// blocks under the watermark, with the input's own tables: the rest of the photo keeps
// its exact bytes' worth of quality, and where the tables allow, its very bits. The photo is never turned: for an EXIF orientation
// other than upright the watermark's place and the pixels around it are turned into the
// stored picture's frame, so the output shows what the whole-photo path shows, and the
// orientation stays. `metadata` is the input's, as the whole-photo path writes it.
// Answers how it wrote the output (KeptBits or KeptBlocks), or nothing, having written
// nothing, when the input cannot be edited in blocks or the watermark would not show on
// it: the whole-photo path then decides. `guard`, when given, decides whether the output
// may take its name. `reading` can hold the output to coding every block again.
Result<std::optional<WritePath>> WriteKeepingBlocks(std::span<const uint8_t> input, const JpegMetadata& metadata,
                                                    const BatchOptions& options, const SharedPicture& watermark,
                                                    const std::string& output, CommitGuard* guard = nullptr,
                                                    JpegBlockEditor::Reading reading = JpegBlockEditor::Reading::KeepingBits);

}  // namespace quorvane
