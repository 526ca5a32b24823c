#pragma once

#include <libheif/heif.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "picture/picture.h"
#include "result/result.h"

namespace quorvane {

// A HEIF file (HEIC, HEIF or AVIF) opened by libheif over bytes that the caller keeps
// alive, with the primary image's handle. Opening refuses, before libheif reads more
// than the boxes, files that declare more items than a phone writes or a primary image
// beyond picture_limits.h, and sets libheif's own size limit to ours.
class HeifFile {
public:
    static Result<HeifFile> Open(std::span<const uint8_t> bytes);

    const heif_image_handle* primary() const { return primary_.get(); }
    // The file turns its images itself (irot, imir): its EXIF orientation is not applied again.
    bool ownTransforms() const { return ownTransforms_; }

private:
    struct FreeContext {
        void operator()(heif_context* context) const { heif_context_free(context); }
    };
    struct FreeHandle {
        void operator()(const heif_image_handle* handle) const { heif_image_handle_release(handle); }
    };
    std::unique_ptr<heif_context, FreeContext> context_;
    std::unique_ptr<const heif_image_handle, FreeHandle> primary_;
    bool ownTransforms_ = false;
};

// Decodes an image of an open file with its own transforms (clap, irot, imir) applied,
// in the canvas's pixel model: samples of more than 8 bits rounded to 8, alpha kept.
// A damaged stream (anything libheif warns about) is a failure.
Result<SharedPicture> DecodeHeifImage(const heif_image_handle* image);

// A largest file's item count: a 48-megapixel phone photo has some two hundred tiles;
// thousands of tiny tiles would keep a decode busy for minutes.
inline constexpr uint64_t kMaxHeifItems = 4096;

}  // namespace quorvane
