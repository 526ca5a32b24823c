#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "picture/picture.h"

namespace quorvane {

// The size of one side at a zoom in per mille: MulDiv(side, zoom, 1000).
int32_t ZoomedSide(int32_t side, int32_t zoomPerMille);

// Makes the rendered pictures of canvas objects and shares them. Dragging re-creates
// the watermark at the same zoom dozens of times a second, so the last few results
// are kept; the sources are only watched, never kept alive, and a result whose source
// is gone is dropped at once.
class ZoomedPictureCache {
public:
    // `source` at zoomX x zoomY per mille. Null when there is no source or a zoomed
    // side comes out 0 or less, or beyond the picture limits (a huge zoom must not ask
    // for gigabytes); the source itself when the size does not change.
    // Throws std::bad_alloc when the memory cannot be had.
    SharedPicture Zoom(const SharedPicture& source, int32_t zoomX, int32_t zoomY);

private:
    struct Entry {
        std::weak_ptr<const Picture> source;
        int32_t width = 0;
        int32_t height = 0;
        SharedPicture zoomed;
    };
    static constexpr size_t kKeptResults = 4;
    std::vector<Entry> entries_;  // the most recently used last
};

}  // namespace quorvane
