#pragma once

#include <cstdint>
#include <vector>

namespace quorvane::testing_files {

// An EXIF APP1 payload whose first directory holds `entries` tags, the orientation
// (when given) as the last one, in either byte order.
inline std::vector<uint8_t> ExifBlock(bool bigEndian, int orientation, int otherTags = 2) {
    std::vector<uint8_t> b = {'E', 'x', 'i', 'f', 0, 0};
    auto u16 = [&](uint16_t v) {
        if (bigEndian) {
            b.push_back(uint8_t(v >> 8));
            b.push_back(uint8_t(v));
        } else {
            b.push_back(uint8_t(v));
            b.push_back(uint8_t(v >> 8));
        }
    };
    auto u32 = [&](uint32_t v) {
        if (bigEndian) {
            u16(uint16_t(v >> 16));
            u16(uint16_t(v));
        } else {
            u16(uint16_t(v));
            u16(uint16_t(v >> 16));
        }
    };
    b.push_back(bigEndian ? 'M' : 'I');
    b.push_back(bigEndian ? 'M' : 'I');
    u16(42);
    u32(8);
    u16(uint16_t(otherTags + (orientation ? 1 : 0)));
    for (int i = 0; i < otherTags; ++i) {  // ImageWidth-like LONG entries before it
        u16(uint16_t(0x0100 + i));
        u16(4);
        u32(1);
        u32(640);
    }
    if (orientation) {
        u16(0x0112);
        u16(3);
        u32(1);
        u16(uint16_t(orientation));
        u16(0);
    }
    u32(0);  // no next directory
    return b;
}

}  // namespace quorvane::testing_files
