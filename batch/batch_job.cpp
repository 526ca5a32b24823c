#include "batch/batch_job.h"

#include <exception>
#include <new>

#include "picture/exif_orientation.h"
#include "encode/jpeg_encoder.h"
#include "picture/jpeg_metadata.h"
#include "encode/png_encoder.h"
#include "picture/upright_picture.h"
#include "batch/watermark_composition.h"
#include "batch/watermark_placement.h"
#include "canvas/composition_canvas.h"
#include "picture/decode_picture.h"
#include "picture/picture_limits.h"
#include "storage/file_io.h"

namespace quorvane {
namespace {

// JPEG quality for outputs of inputs whose own quality cannot be read.
constexpr int kDefaultJpegQuality = 90;

struct UprightPhoto {
    SharedPicture picture;
    JpegMetadata metadata;  // of a JPEG input; defaults otherwise
    std::string error;
};

// The file's bytes live only here, so they are gone before the output is built.
UprightPhoto ReadPhoto(const std::string& path) {
    UprightPhoto photo;
    FileReadResult file = ReadWholeFile(path, kMaxPictureFileBytes);
    if (!file) {
        photo.error = file.error;
        return photo;
    }
    DecodeResult decoded = DecodePicture(file.bytes.bytes());
    if (!decoded) {
        photo.error = decoded.error;
        return photo;
    }
    photo.picture = std::move(decoded.picture);
    if (SniffPictureFormat(file.bytes.bytes()) == PictureFormat::Jpeg) {
        photo.metadata = ReadJpegMetadata(file.bytes.bytes());
        int orientation = FindExifOrientation(photo.metadata.exif).value;
        if (orientation != 1) {
            photo.picture = UprightPicture(photo.picture, orientation);
            // The pixels now stand upright; a viewer must not turn them again.
            ResetExifOrientation(photo.metadata.exif);
        }
    }
    return photo;
}

CanvasEncoder EncoderFor(const BatchJob& job, const BatchOptions& options, JpegMetadata& metadata) {
    switch (job.format) {
        case OutputFormat::Jpeg:
            return [&](const CompositionCanvas& canvas, AtomicFileWriter& writer) {
                JpegOutputSettings settings;
                settings.quality = options.quality.value_or(metadata.quality > 0 ? metadata.quality
                                                                                 : kDefaultJpegQuality);
                settings.lumaSamplingH = metadata.lumaSamplingH;
                settings.lumaSamplingV = metadata.lumaSamplingV;
                settings.exif = std::move(metadata.exif);
                settings.iccProfile = std::move(metadata.iccProfile);
                return EncodeCanvasJpeg(canvas, settings, writer);
            };
        case OutputFormat::Bmp:
            return EncodeCanvasBmp;
        default:
            return EncodeCanvasPng;
    }
}

std::string Process(const BatchJob& job, const BatchOptions& options, const SharedPicture& watermark) {
    UprightPhoto photo = ReadPhoto(job.input);
    if (!photo.picture) return photo.error;

    auto layout = PlaceWatermark(options, photo.picture->width(), photo.picture->height(), watermark->width(),
                                 watermark->height());
    if (!layout) return "the watermark would come out empty or too large at this size";

    CompositionCanvas canvas(kCanvasFaceColour);
    ComposeWatermark(canvas, photo.picture, watermark, *layout);
    photo.picture.reset();  // the canvas holds the photo now
    return WriteCanvasFile(canvas, job.output, EncoderFor(job, options, photo.metadata));
}

}  // namespace

std::string ProcessBatchJob(const BatchJob& job, const BatchOptions& options, const SharedPicture& watermark) {
    try {
        return Process(job, options, watermark);
    } catch (const std::bad_alloc&) {
        return "not enough memory";
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

}  // namespace quorvane
