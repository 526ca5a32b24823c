#pragma once

#include <cstdint>
#include <span>

namespace quorvane {

// What Quorvane reads of a HEIF file's boxes itself, before libheif sees it: the
// ftyp's brands and, in the meta box, how many items the file declares and whether
// its properties turn or mirror an image. Every box is checked against its parent, so
// damaged or hostile bytes give an empty layout and nothing else.
struct HeifLayout {
    bool heif = false;          // an ftyp box naming a HEIF still-image brand (HEIC, HEIF or AVIF)
    uint64_t itemCount = 0;     // entries of the item information box; 0 when none was read
    bool ownTransforms = false; // an irot or imir property: the file turns its images itself
};

HeifLayout ReadHeifLayout(std::span<const uint8_t> bytes);

// Whether the bytes open with an ftyp box naming a HEIF still-image brand.
bool HasHeifBrand(std::span<const uint8_t> bytes);

}  // namespace quorvane
