/*
 * Renders the drawing area top down in bands into one reused buffer, and passes the sink one
 * pointer per rendered row of each band.
 */
#include "encode/canvas_bands.h"

#include <algorithm>
#include <vector>

#include "storage/byte_block.h"

namespace quorvane {

Status ForEachCanvasBand(const CompositionCanvas& canvas, int32_t rowsPerBand, const CanvasBandSink& sink) {
    const CanvasRect area = canvas.drawingArea();
    if (area.empty()) return {};
    const size_t stride = size_t(area.width) * 4;
    // Keeps a band between one row and the area's height, so a request of zero or less still makes
    // progress.
    const int32_t bandRows = std::clamp(rowsPerBand, 1, area.height);
    ByteBlock band = ByteBlock::Uninitialised(stride * size_t(bandRows));
    std::vector<uint8_t*> rows(static_cast<size_t>(bandRows));
    for (int32_t i = 0; i < bandRows; ++i) rows[size_t(i)] = band.data() + size_t(i) * stride;
    for (int32_t top = area.y; top < area.bottom(); top += bandRows) {
        // The last band may be shorter: 100 rows in bands of 64 give 64, then min(64, 36) = 36
        // rows, and the sink sees only those 36 pointers.
        const int32_t count = static_cast<int32_t>(std::min<int64_t>(bandRows, area.bottom() - top));
        canvas.RenderRegion({area.x, top, area.width, count}, band.data(), static_cast<ptrdiff_t>(stride), 0);
        if (Status taken = sink(std::span(rows).first(size_t(count))); !taken) return taken;
    }
    return {};
}

}  // namespace quorvane
