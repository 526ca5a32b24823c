#pragma once

#include <cstdint>
#include <span>

#include "picture/byte_reader.h"

namespace quorvane {

// The metadata segments of JPEG bytes before the scan, in file order. They are walked
// as libjpeg reads them (stray bytes between segments and lone markers are passed
// over), so whatever is taken from here agrees with the decoder on which segments the
// file holds. Payloads are views of the bytes; nothing is copied, and nothing outside
// them is read.
class JpegSegments {
public:
    explicit JpegSegments(std::span<const uint8_t> jpeg);

    // The next segment's marker code and payload (after its length field); false at the
    // scan, at the end of the bytes, or when the bytes are not JPEG.
    bool Next(uint8_t& marker, std::span<const uint8_t>& payload);

private:
    ByteReader reader_;
    bool started_;
};

inline constexpr uint8_t kJpegApp1 = 0xE1;
inline constexpr uint8_t kJpegApp2 = 0xE2;

}  // namespace quorvane
