#pragma once

#include <cstdint>
#include <span>

namespace quorvane {

// What Quorvane reads of a HEIF file's boxes itself, before libheif sees it: the
// ftyp's brands and, in the meta box, how many items the file declares, whether its
// properties turn or mirror an image, and the size a grid or overlay primary image
// declares in its own description. Every box is checked against its parent, so
// damaged or hostile bytes give an empty layout and nothing else.
struct HeifLayout {
    bool heif = false;          // an ftyp box naming a HEIF still-image brand (HEIC, HEIF or AVIF)
    uint64_t itemCount = 0;     // entries of the item information box; 0 when none was read
    bool ownTransforms = false; // an irot or imir property: the file turns its images itself
    // A primary image put together from others (a grid or an overlay): the size its own
    // description gives, which libheif allocates by, whatever the ispe property says.
    bool derived = false;
    bool derivedSizeRead = false;  // the description was found and read whole
    uint64_t derivedWidth = 0;
    uint64_t derivedHeight = 0;
};

HeifLayout ReadHeifLayout(std::span<const uint8_t> bytes);

// Whether the bytes open with an ftyp box naming a HEIF still-image brand.
bool HasHeifBrand(std::span<const uint8_t> bytes);

}  // namespace quorvane
