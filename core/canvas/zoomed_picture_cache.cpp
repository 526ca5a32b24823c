/*
 * Resamples a shared picture to a per-mille zoom and keeps the last few results, most recently
 * used last. Each call first drops entries whose source has died, then returns early when there is
 * no source, the size is unusable or the size is unchanged. Only after that does it reuse a hit,
 * or resample and append.
 */
#include "canvas/zoomed_picture_cache.h"

#include <algorithm>

#include "canvas/mul_div.h"
#include "canvas/resample.h"
#include "picture/picture_limits.h"

namespace quorvane {

// For example, a side of 640 at 1500 per mille gives MulDiv(640, 1500, 1000) = 960.
int32_t ZoomedSide(int32_t side, int32_t zoomPerMille) { return MulDiv(side, zoomPerMille, 1000); }

SharedPicture ZoomedPictureCache::Zoom(const SharedPicture& source, int32_t zoomX, int32_t zoomY) {
    std::erase_if(entries_, [](const Entry& entry) { return entry.source.expired(); });
    if (!source) return nullptr;
    int32_t width = ZoomedSide(source->width(), zoomX);
    int32_t height = ZoomedSide(source->height(), zoomY);
    if (width <= 0 || height <= 0 || !CheckPictureSize(width, height)) return nullptr;
    if (width == source->width() && height == source->height()) return source;

    auto hit = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.width == width && entry.height == height && entry.source.lock() == source;
    });
    if (hit != entries_.end()) {
        // Moving the hit to the back keeps the list in order of use, so the front is always the
        // entry to drop.
        std::rotate(hit, hit + 1, entries_.end());
        return entries_.back().zoomed;
    }
    SharedPicture zoomed = ResamplePicture(*source, width, height);
    if (entries_.size() == kKeptResults) entries_.erase(entries_.begin());
    entries_.push_back({source, width, height, zoomed});
    return zoomed;
}

}  // namespace quorvane
