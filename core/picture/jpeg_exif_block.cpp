#include "picture/jpeg_exif_block.h"

#include <cstring>

#include "picture/byte_reader.h"

namespace quorvane {
namespace {

constexpr uint8_t kMarkerPrefix = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kApp1 = 0xE1;
constexpr uint8_t kExifSignature[6] = {'E', 'x', 'i', 'f', 0, 0};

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

std::span<const uint8_t> FindJpegExifBlock(std::span<const uint8_t> jpeg) {
    ByteReader reader(jpeg);
    uint8_t prefix, marker;
    if (!reader.ReadU8(prefix) || !reader.ReadU8(marker) || prefix != kMarkerPrefix || marker != kStartOfImage)
        return {};
    while (NextMarker(reader, marker)) {
        if (marker == kStartOfScan || marker == kStartOfImage || marker == kEndOfImage) break;
        if (IsStandalone(marker)) continue;
        // A segment's length counts its own two bytes; a shorter one has no payload.
        uint16_t length;
        std::span<const uint8_t> payload;
        if (!ReadBigEndian16(reader, length)) break;
        if (length < 2) continue;
        if (!reader.ReadSpan(length - 2u, payload)) break;
        if (marker == kApp1 && payload.size() >= sizeof kExifSignature &&
            std::memcmp(payload.data(), kExifSignature, sizeof kExifSignature) == 0)
            return payload;
    }
    return {};
}

}  // namespace quorvane
