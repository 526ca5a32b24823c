#include "picture/jpeg_segments.h"

namespace quorvane {
namespace {

constexpr uint8_t kMarkerPrefix = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kStartOfScan = 0xDA;

// Markers that stand alone, without a length: TEM and the restart markers.
bool IsStandalone(uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

// The next marker code: bytes up to a 0xFF are skipped, and so are the fill bytes 0xFF
// before a code; 0xFF 0x00 is a stuffed data byte, not a marker.
bool NextMarker(ByteReader& reader, uint8_t& marker) {
    uint8_t byte = 0;
    do {
        do {
            if (!reader.ReadU8(byte)) return false;
        } while (byte != kMarkerPrefix);
        do {
            if (!reader.ReadU8(byte)) return false;
        } while (byte == kMarkerPrefix);
    } while (byte == 0);
    marker = byte;
    return true;
}

bool ReadBigEndian16(ByteReader& reader, uint16_t& value) {
    uint8_t high, low;
    if (!reader.ReadU8(high) || !reader.ReadU8(low)) return false;
    value = static_cast<uint16_t>(high << 8 | low);
    return true;
}

}  // namespace

JpegSegments::JpegSegments(std::span<const uint8_t> jpeg) : reader_(jpeg), started_(false) {
    uint8_t prefix, marker;
    started_ = reader_.ReadU8(prefix) && reader_.ReadU8(marker) && prefix == kMarkerPrefix && marker == kStartOfImage;
}

bool JpegSegments::Next(uint8_t& marker, std::span<const uint8_t>& payload) {
    while (started_ && NextMarker(reader_, marker)) {
        if (marker == kStartOfScan || marker == kStartOfImage || marker == kEndOfImage) break;
        if (IsStandalone(marker)) continue;
        // A segment's length counts its own two bytes; a shorter one has no payload.
        uint16_t length;
        if (!ReadBigEndian16(reader_, length)) break;
        if (length < 2) continue;
        if (!reader_.ReadSpan(length - 2u, payload)) break;
        return true;
    }
    started_ = false;
    return false;
}

}  // namespace quorvane
