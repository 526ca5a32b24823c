#pragma once

#include <png.h>

#include <string>
#include <vector>

#include "picture/picture.h"

namespace quorvane::testing_files {

// Writes a picture as an RGBA PNG with plain libpng (alpha = 255 - t); false on failure.
inline bool WritePng(const Picture& picture, const std::string& path) {
    std::vector<uint8_t> bgra(picture.data(), picture.data() + picture.byteSize());
    for (size_t i = 3; i < bgra.size(); i += 4) bgra[i] = uint8_t(255 - bgra[i]);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width());
    image.height = png_uint_32(picture.height());
    image.format = PNG_FORMAT_BGRA;
    return png_image_write_to_file(&image, path.c_str(), 0, bgra.data(), 0, nullptr) != 0;
}

}  // namespace quorvane::testing_files
