#include "batch/kept_blocks_output.h"

#include <algorithm>

#include "batch/watermark_composition.h"
#include "batch/watermark_placement.h"
#include "canvas/composition_canvas.h"
#include "canvas/zoomed_picture_cache.h"
#include "encode/jpeg_block_edit.h"
#include "picture/exif_orientation.h"
#include "picture/exif_rewrite.h"
#include "picture/jpeg_exif_block.h"
#include "picture/upright_picture.h"
#include "storage/atomic_file_writer.h"

namespace quorvane {
namespace {

// Turning upright by `orientation` and then by this gives the picture as it was.
int InverseOrientation(int orientation) {
    if (orientation == 6) return 8;
    if (orientation == 8) return 6;
    return orientation;
}

struct Point {
    int64_t x, y;
};

// The pixel of a width x height picture that UprightPicture(picture, orientation) shows at (x, y).
Point SourcePoint(int orientation, int64_t x, int64_t y, int64_t width, int64_t height) {
    switch (orientation) {
        case 2: return {width - 1 - x, y};
        case 3: return {width - 1 - x, height - 1 - y};
        case 4: return {x, height - 1 - y};
        case 5: return {y, x};
        case 6: return {y, height - 1 - x};
        case 7: return {width - 1 - y, height - 1 - x};
        case 8: return {width - 1 - y, x};
        default: return {x, y};
    }
}

// The rectangle of a width x height picture that shows as `shown` once the picture is
// turned by `orientation`.
CanvasRect SourceRect(int orientation, const CanvasRect& shown, int32_t width, int32_t height) {
    const Point a = SourcePoint(orientation, shown.x, shown.y, width, height);
    const Point b = SourcePoint(orientation, shown.right() - 1, shown.bottom() - 1, width, height);
    const int64_t x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(std::max(a.x, b.x) - x + 1),
            static_cast<int32_t>(std::max(a.y, b.y) - y + 1)};
}

// Lays the watermark over part of the photo as the whole photo's canvas would: the part
// is turned upright, composed with the watermark moved by the part's place in the
// upright photo, and turned back. Fails as the whole photo would when no pixel of the
// watermark shows: the part holds all of the photo the watermark covers.
Result<SharedPicture> MarkPart(const SharedPicture& part, const CanvasRect& upright, int orientation,
                       const SharedPicture& watermark, WatermarkLayout layout) {
    const SharedPicture uprightPart = UprightPicture(part, orientation);
    layout.left = static_cast<int32_t>(int64_t{layout.left} - upright.x);
    layout.top = static_cast<int32_t>(int64_t{layout.top} - upright.y);
    // Each photo's canvas would zoom the watermark again; made once, it is laid at its size.
    thread_local ZoomedPictureCache zoomedWatermarks;
    SharedPicture mark = watermark;
    if (SharedPicture zoomed = zoomedWatermarks.Zoom(watermark, layout.zoom, layout.zoom)) {
        mark = std::move(zoomed);
        layout.zoom = 1000;
    }
    CompositionCanvas canvas(kCanvasFaceColour);
    const std::vector<int32_t> marks = ComposeWatermark(canvas, uprightPart, mark, layout);
    if (Status shows = CheckWatermarkShows(canvas, marks, canvas.drawingArea()); !shows)
        return Fail(shows.reason());
    std::shared_ptr<Picture> marked = Picture::Allocate(uprightPart->width(), uprightPart->height());
    canvas.RenderRegion(canvas.drawingArea(), marked->data(), static_cast<ptrdiff_t>(marked->stride()), 0);
    return UprightPicture(marked, InverseOrientation(orientation));
}

}  // namespace

Result<std::optional<WritePath>> WriteKeepingBlocks(std::span<const uint8_t> input, const JpegMetadata& metadata,
                                                    const BatchOptions& options, const SharedPicture& watermark,
                                                    const std::string& output, CommitGuard* guard,
                                                    JpegBlockEditor::Reading reading) {
    constexpr std::optional<WritePath> kNotKept;
    Result<std::unique_ptr<JpegBlockEditor>> opened = JpegBlockEditor::Open(input);
    if (!opened) return kNotKept;
    JpegBlockEditor& editor = *opened.value();

    const int orientation = FindExifOrientation(metadata.exif).value;
    const std::vector<uint8_t> exif =
        metadata.exif.empty() ? std::vector<uint8_t>()
                              : ExifForOutput(metadata.exif, static_cast<uint32_t>(editor.width()),
                                              static_cast<uint32_t>(editor.height()), options.keepGps,
                                              OutputOrientation::AsInputStored);
    // Pixels kept as stored are shown right only with their orientation: where it cannot
    // be carried, the whole-photo path stands them upright instead.
    if (FindExifOrientation(exif).value != orientation) return kNotKept;
    const bool sidesSwap = orientation >= 5;
    const int32_t uprightWidth = sidesSwap ? editor.height() : editor.width();
    const int32_t uprightHeight = sidesSwap ? editor.width() : editor.height();
    const auto layout = PlaceWatermark(options, uprightWidth, uprightHeight, watermark->width(), watermark->height());
    if (!layout) return kNotKept;
    const CanvasRect mark = CanvasRect{layout->left, layout->top, ZoomedSide(watermark->width(), layout->zoom),
                                       ZoomedSide(watermark->height(), layout->zoom)}
                                .Intersect({0, 0, uprightWidth, uprightHeight});
    if (mark.empty()) return kNotKept;

    const CanvasRect stored = SourceRect(orientation, mark, editor.width(), editor.height());
    if (!editor.ReadBlocks(stored, reading)) return kNotKept;
    Status repainted = editor.Repaint(stored, [&](const SharedPicture& part, const CanvasRect& where) {
        const CanvasRect upright = SourceRect(InverseOrientation(orientation), where, uprightWidth, uprightHeight);
        return MarkPart(part, upright, orientation, watermark, layout.value());
    });
    if (!repainted) return Fail(repainted.reason());

    AtomicFileWriter writer;
    if (Status open = writer.Open(output); !open) return Fail(open.reason());
    if (Status written = editor.Write({exif, metadata.iccProfile}, writer); !written)
        return Fail(written.reason());
    if (Status committed = writer.Commit(guard); !committed) return Fail(committed.reason());
    return editor.CopiesBits() ? WritePath::KeptBits : WritePath::KeptBlocks;
}

}  // namespace quorvane
