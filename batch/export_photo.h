#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "batch/batch_job.h"
#include "batch/batch_options.h"
#include "batch/watermark_composition.h"
#include "picture/picture.h"
#include "result/result.h"
#include "storage/byte_block.h"

namespace quorvane {

// The name the window offers for an exported photo, beside the photo.
inline constexpr std::string_view kExportNamePattern = "{name}-marked.{ext}";

// One photo as the window shows it, to be written as a finished picture file.
struct ExportRequest {
    std::string photoPath;
    SharedPicture uprightPhoto;  // the window's decode of photoPath, if any: spares decoding it again
    std::string output;
    std::string cleanOutput;     // the copy without the mark; "" for none
    OutputFormat format = OutputFormat::Auto;  // Auto as the batch reads it: by the photo's name
    WatermarkLayout layout;      // the editor's: left/top in the upright photo's pixels
    // The bytes of photoPath as the window read them, if kept: spares reading it again.
    std::shared_ptr<const ByteBlock> photoBytes{};
};

// Writes the photo with the watermark where the editor has it, through the batch's own
// job, so that an export and a batch run with --at, --zoom and --transparency set to the
// same layout write the same bytes. `settings` gives the rest (quality, size cap, frame,
// metadata, clean copy); its placement and size are replaced by the layout. An output
// (or clean copy) that is the photo itself is refused unless settings.overwriteInputs.
Result<WritePath> ExportPhoto(const ExportRequest& request, const BatchOptions& settings,
                              const SharedPicture& watermark);

// Where an export of `photoPath` goes unless the user says otherwise: settings.namePattern
// expanded in the photo's folder, or kExportNamePattern where that would name the photo.
std::string ExportOutputName(const std::string& photoPath, const MarkDocument& settings);

}  // namespace quorvane
