#include "picture/upright_decode.h"

#include <cstring>
#include <new>

#include "picture/byte_reader.h"
#include "picture/decode_picture.h"
#include "picture/exif_orientation.h"
#include "picture/upright_picture.h"

namespace quorvane {

namespace {

constexpr uint8_t kMarkerPrefix = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kApp1 = 0xE1;
constexpr uint8_t kStartOfScan = 0xDA;

bool ReadBigEndian16(ByteReader& reader, uint16_t& value) {
    uint8_t high, low;
    if (!reader.ReadU8(high) || !reader.ReadU8(low)) return false;
    value = static_cast<uint16_t>(high << 8 | low);
    return true;
}

}  // namespace

int JpegExifOrientation(std::span<const uint8_t> bytes) {
    ByteReader reader(bytes);
    uint8_t prefix, marker;
    if (!reader.ReadU8(prefix) || !reader.ReadU8(marker) || prefix != kMarkerPrefix || marker != kStartOfImage)
        return 1;
    // Metadata segments come before the scan; each names its own length.
    while (reader.ReadU8(prefix) && prefix == kMarkerPrefix) {
        if (!reader.ReadU8(marker)) break;
        if (marker == kMarkerPrefix) {  // fill bytes before a marker
            reader.Seek(reader.position() - 1);
            continue;
        }
        if (marker == kStartOfScan) break;
        uint16_t length;
        std::span<const uint8_t> payload;
        if (!ReadBigEndian16(reader, length) || length < 2 || !reader.ReadSpan(length - 2u, payload)) break;
        if (marker == kApp1 && payload.size() >= 6 && std::memcmp(payload.data(), "Exif\0\0", 6) == 0)
            return FindExifOrientation(payload).value;
    }
    return 1;
}

DecodeResult DecodeUprightPicture(std::span<const uint8_t> bytes) {
    DecodeResult decoded = DecodePicture(bytes);
    if (!decoded || SniffPictureFormat(bytes) != PictureFormat::Jpeg) return decoded;
    const int orientation = JpegExifOrientation(bytes);
    if (orientation == 1) return decoded;
    try {
        return DecodeResult::Ok(UprightPicture(decoded.picture, orientation));
    } catch (const std::bad_alloc&) {
        return DecodeResult::Fail("not enough memory to turn the picture upright");
    }
}

}  // namespace quorvane
