/*
 * Builds a shrunk preview of one batch output. The photo is decoded upright and reduced, then laid
 * out on a canvas by the batch's own ComposeOutput under a tighter max side. The canvas's drawing
 * area is then rendered into a new picture. MarkedPreview wraps this work so that thrown failures
 * come back as a failed Result instead of escaping.
 */
#include "batch/mark_preview.h"

#include <algorithm>
#include <exception>
#include <new>

#include "batch/output_composition.h"
#include "canvas/composition_canvas.h"
#include "picture/picture_file.h"
#include "picture/upright_decode.h"

namespace quorvane {
namespace {

Result<SharedPicture> Preview(const std::string& photoPath, const BatchOptions& options,
                              const SharedPicture& watermark, int32_t longestSide) {
    // The decoder is given longestSide, so it may return a picture smaller than the file. `read`
    // keeps the full width and height apart, so the mark is still placed as on the full photo.
    Result<ReducedPicture> read = ReadPictureFile(photoPath, [&](std::span<const uint8_t> bytes) {
        return DecodeUprightReducedPicture(bytes, longestSide);
    });
    if (!read) return Fail(read.reason());
    // The preview is the output shrunk further: a square is as long as the photo's
    // longer side, so limiting that side limits the whole preview.
    BatchOptions shown = options;
    // For example, maxSide 2000 with longestSide 400 gives 400, and maxSide 0 (no limit) also
    // gives 400.
    shown.maxSide = options.maxSide > 0 ? std::min(options.maxSide, longestSide) : longestSide;
    CompositionCanvas canvas(OutputBackground(shown));
    Result<ComposedOutput> composed =
        ComposeOutput(canvas, read->picture, read->fullWidth, read->fullHeight, shown, watermark);
    if (!composed) return Fail(composed.reason());
    const CanvasRect area = canvas.drawingArea();
    std::shared_ptr<Picture> preview = Picture::Allocate(area.width, area.height);
    canvas.RenderRegion(area, preview->data(), static_cast<ptrdiff_t>(preview->stride()), 0);
    return SharedPicture(std::move(preview));
}

}  // namespace

Result<SharedPicture> MarkedPreview(const std::string& photoPath, const BatchOptions& options,
                                    const SharedPicture& watermark, int32_t longestSide) {
    try {
        // Clamping to at least 1 keeps a zero or negative request from reaching the decoder or the
        // max-side limit as a non-positive size.
        return Preview(photoPath, options, watermark, std::max(longestSide, 1));
    } catch (const std::bad_alloc&) {
        return Fail("not enough memory");
    } catch (const std::exception& failure) {
        return Fail(failure.what());
    }
}

}  // namespace quorvane
