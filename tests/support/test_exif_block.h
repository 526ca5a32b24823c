#pragma once

#include <cstddef>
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

// What a camera writes: a main directory with the orientation, a maker's name and the
// Exif directory, whose pixel dimensions are a SHORT and a LONG and which holds a
// comment; then the thumbnail's directory, pointing at kThumbnailBytes bytes of
// kThumbnailByte. The thumbnail lies at the end of the block, or between the main
// directory's values and the Exif directory. `withGps` adds a GPS directory after the
// maker's name, whose latitude is kGpsBytes bytes of kGpsByte.
inline constexpr uint8_t kThumbnailByte = 0xAB;
inline constexpr size_t kThumbnailBytes = 64;
inline constexpr uint8_t kGpsByte = 0x47;
inline constexpr size_t kGpsBytes = 24;  // three RATIONALs

inline std::vector<uint8_t> ExifWithThumbnail(bool bigEndian, bool thumbnailInTheMiddle, int orientation,
                                              uint32_t pixelX, uint32_t pixelY, bool withGps = false) {
    std::vector<uint8_t> t;  // the TIFF data; offsets count from its start
    auto put16 = [&](size_t at, uint32_t v) {
        t[at + (bigEndian ? 0 : 1)] = uint8_t(v >> 8);
        t[at + (bigEndian ? 1 : 0)] = uint8_t(v);
    };
    auto put32 = [&](size_t at, uint32_t v) {
        put16(at + (bigEndian ? 0 : 2), v >> 16);
        put16(at + (bigEndian ? 2 : 0), v & 0xFFFF);
    };
    // A directory of (tag, type, count, value or offset) entries at the end of the data.
    struct Entry {
        uint16_t tag, type;
        uint32_t count, value;
    };
    auto directory = [&](std::vector<Entry> entries) {
        const size_t at = t.size();
        t.resize(at + 2 + 12 * entries.size() + 4, 0);
        put16(at, uint32_t(entries.size()));
        for (size_t i = 0; i < entries.size(); ++i) {
            const size_t e = at + 2 + 12 * i;
            put16(e, entries[i].tag);
            put16(e + 2, entries[i].type);
            put32(e + 4, entries[i].count);
            if (entries[i].type == 3 && entries[i].count == 1) {
                put16(e + 8, entries[i].value);
            } else {
                put32(e + 8, entries[i].value);
            }
        }
        return at;
    };
    auto append = [&](const std::vector<uint8_t>& bytes) {
        const size_t at = t.size();
        t.insert(t.end(), bytes.begin(), bytes.end());
        return uint32_t(at);
    };
    const std::vector<uint8_t> make = {'Q', 'u', 'o', 'r', 'v', 'a', 'n', 'e', ' ', 'c', 'a', 'm', 'e', 'r', 'a', 0};
    const std::vector<uint8_t> comment = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
    const std::vector<uint8_t> thumbnail(kThumbnailBytes, kThumbnailByte);

    t = {uint8_t(bigEndian ? 'M' : 'I'), uint8_t(bigEndian ? 'M' : 'I'), 0, 0, 0, 0, 0, 0};
    put16(2, 42);
    put32(4, 8);
    // Offsets not known yet are patched once their targets are laid out.
    std::vector<Entry> mainEntries = {{0x0112, 3, 1, uint32_t(orientation)}, {0x010F, 2, 16, 0}, {0x8769, 4, 1, 0}};
    if (withGps) mainEntries.push_back({0x8825, 4, 1, 0});
    const size_t main = directory(mainEntries);
    const size_t mainNextAt = main + 2 + 12 * mainEntries.size();
    put32(main + 2 + 12 + 8, append(make));
    if (withGps) {
        const size_t gps = directory({{0x0002, 5, 3, 0}});
        put32(gps + 2 + 8, append(std::vector<uint8_t>(kGpsBytes, kGpsByte)));
        put32(main + 2 + 36 + 8, uint32_t(gps));
    }
    uint32_t thumbnailAt = thumbnailInTheMiddle ? append(thumbnail) : 0;
    const size_t exif = directory({{0xA002, 3, 1, pixelX}, {0xA003, 4, 1, pixelY}, {0x9286, 7, 12, 0}});
    put32(main + 2 + 24 + 8, uint32_t(exif));
    put32(exif + 2 + 24 + 8, append(comment));
    const size_t second = directory({{0x0103, 3, 1, 6}, {0x0201, 4, 1, 0}, {0x0202, 4, 1, uint32_t(kThumbnailBytes)}});
    put32(mainNextAt, uint32_t(second));
    if (!thumbnailInTheMiddle) thumbnailAt = append(thumbnail);
    put32(second + 2 + 12 + 8, thumbnailAt);

    t.insert(t.begin(), {'E', 'x', 'i', 'f', 0, 0});
    return t;
}

}  // namespace quorvane::testing_files
