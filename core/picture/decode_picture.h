#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "picture/decode_result.h"

namespace quorvane {

enum class PictureFormat { Unknown, Png, Jpeg, Gif, Bmp };

// Recognises a picture by its first bytes; the file's name plays no part.
PictureFormat SniffPictureFormat(std::span<const uint8_t> bytes);
std::string_view PictureFormatName(PictureFormat format);

// Decodes BMP, JPEG, GIF or PNG bytes into the canvas's pixel model. Never reads
// outside `bytes`, and refuses pictures beyond the limits of picture_limits.h before
// allocating their pixels.
DecodeResult DecodePicture(std::span<const uint8_t> bytes);

// One decoder per format, each in its own file; DecodePicture picks among them.
DecodeResult DecodePng(std::span<const uint8_t> bytes);
DecodeResult DecodeJpeg(std::span<const uint8_t> bytes);
DecodeResult DecodeGif(std::span<const uint8_t> bytes);
DecodeResult DecodeBmp(std::span<const uint8_t> bytes);

}  // namespace quorvane
