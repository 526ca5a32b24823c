/*
 * Builds small test Pictures whose pixels are four bytes each: blue, green, red, then
 * transparency. MakePicture takes the pixels one by one, and SolidPicture repeats one colour.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "picture/picture.h"

namespace quorvane::testing_pictures {

struct Bgrt {
    uint8_t b, g, r, t;
};

// A picture whose pixels are given row by row, top row first.
inline SharedPicture MakePicture(int32_t width, int32_t height, std::initializer_list<Bgrt> pixels) {
    // Pixels are written back to back from data(), so the list is meant to hold width × height
    // entries, top row first.
    std::shared_ptr<Picture> picture = Picture::Allocate(width, height);
    uint8_t* out = picture->data();
    for (const Bgrt& p : pixels) {
        *out++ = p.b;
        *out++ = p.g;
        *out++ = p.r;
        *out++ = p.t;
    }
    return picture;
}

inline SharedPicture SolidPicture(int32_t width, int32_t height, Bgrt colour) {
    std::shared_ptr<Picture> picture = Picture::Allocate(width, height);
    // Steps over byteSize four bytes at a time, so every pixel gets all four channels.
    for (size_t i = 0; i < picture->byteSize(); i += 4) {
        picture->data()[i] = colour.b;
        picture->data()[i + 1] = colour.g;
        picture->data()[i + 2] = colour.r;
        picture->data()[i + 3] = colour.t;
    }
    return picture;
}

}  // namespace quorvane::testing_pictures
