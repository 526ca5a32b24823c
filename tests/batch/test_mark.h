#pragma once

#include <cstdint>

#include "picture/picture.h"

namespace quorvane::testing_files {

// A small watermark with every kind of pixel (invisible, half transparent, opaque, by
// column) in colours unlike a photo's; it changes down its rows too, so a mark turned
// the wrong way shows.
inline SharedPicture TestMark() {
    auto picture = Picture::Allocate(20, 10);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 20; ++x) {
            uint8_t* p = picture->row(y) + x * 4;
            p[0] = 250;
            p[1] = uint8_t(x * 12);
            p[2] = uint8_t(y * 25);
            p[3] = uint8_t(x < 5 ? 0 : x < 15 ? 128 : 255);
        }
    return picture;
}

}  // namespace quorvane::testing_files
