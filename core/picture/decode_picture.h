#pragma once

#include <cstdint>
#include <span>

#include "picture/picture.h"
#include "result/result.h"

namespace quorvane {

enum class PictureFormat { Unknown, Png, Jpeg, Gif, Bmp, Heif, Webp };

// Recognises a picture by its first bytes; the file's name plays no part.
PictureFormat SniffPictureFormat(std::span<const uint8_t> bytes);

// Decodes BMP, JPEG, GIF, PNG, HEIF (HEIC, AVIF) or WebP bytes into the canvas's pixel model. Never reads
// outside `bytes`, and refuses pictures beyond the limits of picture_limits.h before
// allocating their pixels. A failure's reason is short enough for the editor to show
// ("truncated file", "picture is 40000 pixels wide; the limit is 32767").
Result<SharedPicture> DecodePicture(std::span<const uint8_t> bytes);

// A picture decoded at a reduced size, with the size it has whole.
struct ReducedPicture {
    SharedPicture picture;
    int32_t fullWidth = 0;
    int32_t fullHeight = 0;
};

// Decodes like DecodePicture, but a JPEG only as large as a picture of `longestSide`
// pixels on its longer side needs (DecodeReducedJpeg) and a HEIF from its embedded
// thumbnail where that is large enough (DecodeReducedHeif), for a preview; other
// formats decode whole.
Result<ReducedPicture> DecodeReducedPicture(std::span<const uint8_t> bytes, int32_t longestSide);

// One decoder per format, each in its own file; DecodePicture picks among them.
Result<SharedPicture> DecodePng(std::span<const uint8_t> bytes);
Result<SharedPicture> DecodeJpeg(std::span<const uint8_t> bytes);
// At the smallest of the scales 1/8, 2/8 ... 8/8 whose result's longer side is still at
// least `longestSide`, with every check of DecodeJpeg (the whole size is checked against
// the limits before anything is allocated).
Result<ReducedPicture> DecodeReducedJpeg(std::span<const uint8_t> bytes, int32_t longestSide);
Result<SharedPicture> DecodeGif(std::span<const uint8_t> bytes);
Result<SharedPicture> DecodeBmp(std::span<const uint8_t> bytes);
// The primary image with the file's own crop, turn and mirror applied (not its EXIF
// orientation, which DecodeUprightPicture weighs).
Result<SharedPicture> DecodeHeif(std::span<const uint8_t> bytes);
// From the embedded thumbnail when it shows the whole photo at least `longestSide`
// pixels on its longer side; otherwise the whole primary image.
Result<ReducedPicture> DecodeReducedHeif(std::span<const uint8_t> bytes, int32_t longestSide);
// The first frame of an animation.
Result<SharedPicture> DecodeWebp(std::span<const uint8_t> bytes);

}  // namespace quorvane
