#include "batch/batch_job.h"

#include <exception>
#include <new>
#include <optional>
#include <variant>

#include "batch/invisible_mark_output.h"
#include "batch/kept_blocks_output.h"
#include "batch/output_composition.h"
#include "batch/run_reasons.h"
#include "batch/watermark_placement.h"
#include "canvas/composition_canvas.h"
#include "encode/bmp_encoder.h"
#include "encode/canvas_file.h"
#include "encode/jpeg_encoder.h"
#include "encode/png_encoder.h"
#include "encode/webp_encoder.h"
#include "picture/decode_picture.h"
#include "picture/exif_orientation.h"
#include "picture/heif_metadata.h"
#include "picture/jpeg_metadata.h"
#include "picture/picture_file.h"
#include "picture/upright_decode.h"
#include "picture/webp_metadata.h"

namespace quorvane {
namespace {

// JPEG or WebP quality for outputs of inputs whose own quality cannot be read.
constexpr int kDefaultQuality = 90;

struct UprightPhoto {
    SharedPicture picture;
    JpegMetadata metadata;  // of a JPEG input; a HEIF or WebP input's EXIF and profile; defaults otherwise
};

// What a HEIF or WebP input hands on: its EXIF and colour profile (no quality of its own).
JpegMetadata EmbeddedMetadata(std::span<const uint8_t> bytes, PictureFormat format) {
    JpegMetadata metadata;
    if (format == PictureFormat::Heif) {
        if (Result<HeifMetadata> heif = ReadHeifMetadata(bytes)) {
            metadata.exif = std::move(heif->exif);
            metadata.iccProfile = std::move(heif->iccProfile);
        }
    } else if (format == PictureFormat::Webp) {
        WebpMetadata webp = ReadWebpMetadata(bytes);
        metadata.exif = std::move(webp.exif);
        metadata.iccProfile = std::move(webp.iccProfile);
    }
    return metadata;
}

// The photo to compose, or how the output has been written already by keeping the
// input's blocks.
using PhotoToCompose = std::variant<UprightPhoto, WritePath>;

// A JPEG written at its input's own quality and size loses nothing where the watermark
// is not, when the input's blocks are kept there. (A size cap picks its own quality; a
// clean copy needs the whole photo decoded anyway; an invisible mark is in every block. Tiles reach every part of the photo,
// so the one rectangle of blocks repainted around them would be the whole photo: kept
// blocks would save nothing and cost a second pass.)
bool MayKeepBlocks(const BatchJob& job, const BatchOptions& options, const JpegMetadata& metadata) {
    return !options.fullReencode && !options.tile && !options.invisibleId && job.format == OutputFormat::Jpeg &&
           metadata.quality > 0 &&
           options.quality.value_or(metadata.quality) == metadata.quality && options.maxKb == 0 &&
           options.maxSide == 0 && !options.square && job.cleanOutput.empty();
}

// Either writes the output keeping the input's blocks, or gives the photo standing
// upright as the editor loads it, with a JPEG's metadata.
Result<PhotoToCompose> ReadPhoto(std::span<const uint8_t> bytes, const BatchJob& job, const BatchOptions& options,
                                 const SharedPicture& watermark, const SharedPicture& uprightPhoto, CommitGuard* guard) {
    const PictureFormat format = SniffPictureFormat(bytes);
    const bool jpeg = format == PictureFormat::Jpeg;
    JpegMetadata metadata = EmbeddedMetadata(bytes, format);
    if (jpeg)
        if (Result<JpegMetadata> read = ReadJpegMetadata(bytes)) metadata = std::move(read).value();
    if (jpeg && MayKeepBlocks(job, options, metadata)) {
        Result<std::optional<WritePath>> kept =
            WriteKeepingBlocks(bytes, metadata, options, watermark, job.output, guard);
        if (!kept) return Fail(kept.reason());
        if (kept.value()) return PhotoToCompose{*kept.value()};
    }
    Result<SharedPicture> decoded = uprightPhoto ? Result<SharedPicture>(uprightPhoto) : DecodeUprightPicture(bytes);
    if (!decoded) return Fail(decoded.reason());
    // The pixels now stand upright; a viewer must not turn them again.
    ResetExifOrientation(metadata.exif);
    return PhotoToCompose{UprightPhoto{std::move(decoded).value(), std::move(metadata)}};
}

CanvasEncoder EncoderFor(const BatchJob& job, const BatchOptions& options, const JpegMetadata& metadata) {
    switch (job.format) {
        case OutputFormat::Jpeg:
            return [&](const CompositionCanvas& canvas, AtomicFileWriter& writer) -> Status {
                JpegOutputSettings settings;
                settings.quality = options.quality.value_or(metadata.quality > 0 ? metadata.quality
                                                                                 : kDefaultQuality);
                settings.lumaSamplingH = metadata.lumaSamplingH;
                settings.lumaSamplingV = metadata.lumaSamplingV;
                // Copied, not moved: a clean copy is encoded with the same settings.
                settings.exif = metadata.exif;
                settings.iccProfile = metadata.iccProfile;
                settings.keepGps = options.keepGps;
                if (options.maxKb == 0) return EncodeCanvasJpeg(canvas, settings, writer);
                if (!options.quality) settings.quality = 100;
                Result<std::vector<uint8_t>> fitted =
                    EncodeCanvasJpegWithin(canvas, std::move(settings), size_t(options.maxKb) * 1024);
                if (!fitted) return Fail(fitted.reason());
                return writer.Write(fitted.value());
            };
        case OutputFormat::Webp:
            return [&](const CompositionCanvas& canvas, AtomicFileWriter& writer) -> Status {
                WebpOutputSettings settings;
                settings.quality = options.quality.value_or(kDefaultQuality);
                settings.lossless = options.lossless;
                settings.exif = metadata.exif;
                settings.iccProfile = metadata.iccProfile;
                settings.keepGps = options.keepGps;
                return EncodeCanvasWebp(canvas, settings, writer);
            };
        case OutputFormat::Bmp:
            return EncodeCanvasBmp;
        default:
            return EncodeCanvasPng;
    }
}

Result<WritePath> Process(const BatchJob& job, const BatchOptions& options, const SharedPicture& watermark,
                          const SharedPicture& uprightPhoto, CommitGuard* guard, std::span<const uint8_t> inputBytes) {
    const auto readPhoto = [&](std::span<const uint8_t> bytes) {
        return ReadPhoto(bytes, job, options, watermark, uprightPhoto, guard);
    };
    // The file's bytes are gone again before a whole photo's output is built.
    Result<PhotoToCompose> read = inputBytes.empty() ? ReadPictureFile(job.input, readPhoto) : readPhoto(inputBytes);
    if (!read) return Fail(read.reason());
    if (const WritePath* kept = std::get_if<WritePath>(&read.value())) return *kept;
    UprightPhoto* photo = &std::get<UprightPhoto>(read.value());

    const int32_t width = photo->picture->width(), height = photo->picture->height();
    CompositionCanvas canvas(OutputBackground(options));
    // Handed over: the canvas holds the only copy of the photo from here on.
    Result<ComposedOutput> composed =
        ComposeOutput(canvas, std::move(photo->picture), width, height, options, watermark);
    if (!composed) return Fail(composed.reason());
    // A photo written without its mark would pass for a finished one.
    if (watermark)
        if (Status shows = CheckWatermarkShows(canvas, composed->marks, composed->frame.photoArea()); !shows)
            return Fail(shows.reason());
    const CanvasEncoder encoder = EncoderFor(job, options, photo->metadata);
    if (options.invisibleId) {
        const CompositionCanvas marked = InvisiblyMarked(canvas, {*options.invisibleId, job.photoNumber});
        if (Status written = WriteCanvasFile(marked, job.output, encoder, guard); !written)
            return Fail(written.reason());
    } else if (Status written = WriteCanvasFile(canvas, job.output, encoder, guard); !written) {
        return Fail(written.reason());
    }
    if (job.cleanOutput.empty()) return WritePath::WholePhoto;
    for (int32_t mark : composed->marks) canvas.RemoveObject(mark);
    if (Status clean = WriteCanvasFile(canvas, job.cleanOutput, encoder, guard); !clean)
        return Fail(EnglishText(RunReason::CopyNotWritten, {}, clean.reason()));
    return WritePath::WholePhoto;
}

}  // namespace

const char* WritePathName(WritePath path) {
    switch (path) {
        case WritePath::KeptBlocks: return "blocks";
        case WritePath::KeptBits: return "bits";
        default: return "whole";
    }
}

Result<WritePath> ProcessBatchJob(const BatchJob& job, const BatchOptions& options, const SharedPicture& watermark,
                                  const SharedPicture& uprightPhoto, CommitGuard* guard,
                                  std::span<const uint8_t> inputBytes) {
    try {
        return Process(job, options, watermark, uprightPhoto, guard, inputBytes);
    } catch (const std::bad_alloc&) {
        return Fail("not enough memory");
    } catch (const std::exception& failure) {
        return Fail(failure.what());
    }
}

}  // namespace quorvane
