#pragma once

#include <cstdint>
#include <vector>

namespace quorvane {

// A colour description as HEIF and AVIF files give it instead of an ICC profile (an nclx
// box): the chromaticities of the primaries and of the white point, and the transfer
// curve by its ITU-T H.273 number.
struct ColourDescription {
    double red[2], green[2], blue[2], white[2];  // x, y
    int transfer = 2;                             // 2 unspecified, 13 sRGB, 1, 6, 14, 15 BT.709
};

// An RGB display profile (ICC version 2: primaries adapted to D50 by Bradford's matrix,
// one tone curve of 1024 points) that describes the same colours, so that an output's
// pixels keep their colours in viewers that read ICC profiles and not nclx. Empty when
// no profile is needed (sRGB's primaries and white, which viewers assume) or none can describe it:
// a transfer curve other than sRGB's or BT.709's (PQ and HLG are for HDR displays), or
// chromaticities that span no colour space.
std::vector<uint8_t> IccProfileFor(const ColourDescription& colours);

}  // namespace quorvane
