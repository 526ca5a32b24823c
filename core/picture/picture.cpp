#include "picture/picture.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace quorvane {

namespace {

// A photo's pixels are tens of megabytes that the decoder writes once from start to end.
// Backing them with 2 MB pages where the system offers them takes hundreds of times fewer
// page faults than 4 KB pages, which is a noticeable part of decoding a large photo.
constexpr size_t kLargePage = size_t{2} << 20;
constexpr size_t kLargePageWorthwhile = 4 * kLargePage;

}  // namespace

void Picture::FreePixels::operator()(uint8_t* pixels) const { std::free(pixels); }

Picture::PixelBlock Picture::AllocatePixels(size_t bytes) {
    void* pixels = nullptr;
    if (bytes >= kLargePageWorthwhile) {
        const size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
        pixels = std::aligned_alloc(kLargePage, rounded);
        if (pixels != nullptr) ::madvise(pixels, rounded, MADV_HUGEPAGE);
    } else {
        pixels = std::malloc(bytes > 0 ? bytes : 1);
    }
    if (pixels == nullptr) throw std::bad_alloc();
    return PixelBlock(static_cast<uint8_t*>(pixels));
}

}  // namespace quorvane
