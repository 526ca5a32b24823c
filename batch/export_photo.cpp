/*
 * Turns an editor export into one batch job: ExportPhoto refuses outputs that would land on the
 * photo or on each other, and copies the batch settings with the editor's layout in place of their
 * placement and size. It then checks that the watermark can show and hands the job to
 * ProcessBatchJob. ExportOutputName picks the default name beside the photo.
 */
#include "batch/export_photo.h"

#include <filesystem>
#include <system_error>

#include "batch/batch_plan.h"
#include "batch/photo_number.h"
#include "batch/run_reasons.h"
#include "batch/watermark_placement.h"

namespace quorvane {
namespace fs = std::filesystem;
namespace {

// Equal strings count as the same file even when neither exists yet. Otherwise fs::equivalent
// decides, and any error it reports, such as a missing path, counts as different.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || fs::equivalent(a, b, error);
}

}  // namespace

Result<WritePath> ExportPhoto(const ExportRequest& request, const BatchOptions& settings,
                              const SharedPicture& watermark) {
    if (!settings.overwriteInputs) {
        for (const std::string& output : {request.output, request.cleanOutput})
            if (!output.empty() && SameFile(output, request.photoPath))
                return Fail(EnglishText(RunReason::ReplacesPhoto, {output}));
    }
    // The clean copy and the marked output must not share a file, or one would replace the other.
    if (!request.cleanOutput.empty() && SameFile(request.cleanOutput, request.output))
        return Fail(EnglishText(RunReason::CopyNeedsOwnName));

    BatchOptions options = settings;
    options.at = std::pair{request.layout.left, request.layout.top};
    // PerMille makes the batch take layout.zoom as it stands, instead of deriving a size from the
    // photo as the fraction modes would.
    options.sizeMode = SizeMode::PerMille;
    options.zoom = request.layout.zoom;
    options.transparency = request.layout.transparency;
    options.tile = request.layout.tiled;
    options.gap = Margin{request.layout.gap};
    if (Status shows = CheckWatermarkCanShow(options, *watermark); !shows) return Fail(shows.reason());
    const BatchJob job{request.photoPath, request.output, ResolveFormat(request.format, request.photoPath),
                       request.cleanOutput, PhotoNumberFor(settings, request.photoPath, 0)};
    return ProcessBatchJob(job, options, watermark, request.uprightPhoto, nullptr,
                           request.photoBytes ? request.photoBytes->bytes() : std::span<const uint8_t>());
}

std::string ExportOutputName(const std::string& photoPath, const MarkDocument& settings) {
    const OutputFormat format = ResolveFormat(settings.format, photoPath);
    const fs::path folder = fs::path(photoPath).parent_path();
    fs::path output = folder / OutputFileName(settings.namePattern, photoPath, format);
    // When the expanded pattern names the photo itself, kExportNamePattern is taken instead, so
    // the offered name is never the photo's.
    if (output.filename() == fs::path(photoPath).filename())
        output = folder / OutputFileName(std::string(kExportNamePattern), photoPath, format);
    return output.string();
}

}  // namespace quorvane
