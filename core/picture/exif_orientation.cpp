#include "picture/exif_orientation.h"

#include <cstring>

#include "picture/byte_reader.h"

namespace quorvane {
namespace {

constexpr uint8_t kExifSignature[6] = {'E', 'x', 'i', 'f', 0, 0};
constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;
constexpr size_t kEntryBytes = 12;

// TIFF data is little- or big-endian as its header says; ByteReader reads the former.
struct TiffReader {
    ByteReader reader;
    bool bigEndian;

    bool U16(uint16_t& value) {
        if (!reader.ReadU16(value)) return false;
        if (bigEndian) value = static_cast<uint16_t>((value >> 8) | (value << 8));
        return true;
    }
    bool U32(uint32_t& value) {
        if (!reader.ReadU32(value)) return false;
        if (bigEndian) value = __builtin_bswap32(value);
        return true;
    }
};

}  // namespace

ExifOrientation FindExifOrientation(std::span<const uint8_t> payload) {
    ExifOrientation result;
    if (payload.size() < sizeof kExifSignature || std::memcmp(payload.data(), kExifSignature, sizeof kExifSignature))
        return result;
    std::span<const uint8_t> tiff = payload.subspan(sizeof kExifSignature);
    if (tiff.size() < 8) return result;
    bool bigEndian;
    if (tiff[0] == 'I' && tiff[1] == 'I') {
        bigEndian = false;
    } else if (tiff[0] == 'M' && tiff[1] == 'M') {
        bigEndian = true;
    } else {
        return result;
    }
    TiffReader in{ByteReader(tiff), bigEndian};
    uint16_t magic;
    uint32_t firstDirectory;
    uint16_t entries;
    if (!in.reader.Skip(2) || !in.U16(magic) || magic != 42 || !in.U32(firstDirectory) ||
        !in.reader.Seek(firstDirectory) || !in.U16(entries))
        return result;
    // Only the first directory describes the main picture; its entries are read in place
    // and the count can never take the reader past the block.
    for (uint16_t i = 0; i < entries; ++i) {
        const size_t entryStart = in.reader.position();
        uint16_t tag, type;
        uint32_t count;
        uint16_t value;
        if (!in.U16(tag) || !in.U16(type) || !in.U32(count) || !in.U16(value)) return result;
        if (tag == kOrientationTag) {
            if (type != kShortType || count != 1 || value < 1 || value > 8) return result;
            result.value = value;
            result.found = true;
            result.bigEndian = bigEndian;
            result.valueOffset = sizeof kExifSignature + entryStart + 8;
            return result;
        }
        if (!in.reader.Seek(entryStart + kEntryBytes)) return result;
    }
    return result;
}

void ResetExifOrientation(std::span<uint8_t> payload) {
    ExifOrientation orientation = FindExifOrientation(payload);
    if (!orientation.found) return;
    payload[orientation.valueOffset] = orientation.bigEndian ? 0 : 1;
    payload[orientation.valueOffset + 1] = orientation.bigEndian ? 1 : 0;
}

}  // namespace quorvane
