#include "encode/canvas_bands.h"

#include <algorithm>

#include "storage/byte_block.h"

namespace quorvane {

std::string ForEachCanvasBand(const CompositionCanvas& canvas, int32_t rowsPerBand, const CanvasBandSink& sink) {
    const CanvasRect area = canvas.drawingArea();
    if (area.empty()) return {};
    const size_t stride = size_t(area.width) * 4;
    const int32_t bandRows = std::clamp(rowsPerBand, 1, area.height);
    ByteBlock band = ByteBlock::Uninitialised(stride * size_t(bandRows));
    for (int32_t top = area.y; top < area.bottom(); top += bandRows) {
        const int32_t rows = static_cast<int32_t>(std::min<int64_t>(bandRows, area.bottom() - top));
        canvas.RenderRegion({area.x, top, area.width, rows}, band.data(), static_cast<ptrdiff_t>(stride), 0);
        if (std::string error = sink(band.data(), stride, rows); !error.empty()) return error;
    }
    return {};
}

}  // namespace quorvane
