#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace quorvane {

// A decoded picture in the canvas's pixel model: four bytes per pixel, blue, green,
// red and t, where t = 255 - alpha (0 opaque, 255 fully transparent). Rows run from
// the top down with no padding between them.
//
// Pictures are immutable once decoded and are shared between the template, canvas
// objects and caches through std::shared_ptr<const Picture>, so that a 24-megapixel
// photo exists once in memory however many objects show it.
class Picture {
public:
    static constexpr int kBytesPerPixel = 4;

    // Pixels start uninitialised; the decoder writes every one of them.
    // Throws std::bad_alloc when the memory cannot be had.
    static std::shared_ptr<Picture> Allocate(int32_t width, int32_t height) {
        return std::shared_ptr<Picture>(new Picture(width, height));
    }

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    size_t stride() const { return static_cast<size_t>(width_) * kBytesPerPixel; }
    size_t byteSize() const { return stride() * static_cast<size_t>(height_); }

    uint8_t* data() { return pixels_.get(); }
    const uint8_t* data() const { return pixels_.get(); }
    uint8_t* row(int32_t y) { return pixels_.get() + stride() * static_cast<size_t>(y); }
    const uint8_t* row(int32_t y) const { return pixels_.get() + stride() * static_cast<size_t>(y); }

private:
    struct FreePixels {
        void operator()(uint8_t* pixels) const;
    };
    using PixelBlock = std::unique_ptr<uint8_t[], FreePixels>;

    Picture(int32_t width, int32_t height)
        : width_(width), height_(height),
          pixels_(AllocatePixels(static_cast<size_t>(width) * static_cast<size_t>(height) * kBytesPerPixel)) {}
    static PixelBlock AllocatePixels(size_t bytes);

    int32_t width_;
    int32_t height_;
    PixelBlock pixels_;
};

using SharedPicture = std::shared_ptr<const Picture>;

}  // namespace quorvane
