/*
 * Parses the TIFF header and directories of an EXIF payload and reads or writes integers in the
 * block's byte order. OfExif checks the signature, byte-order mark and magic 42 and keeps the
 * first directory's offset. Directory lists the entries and where each value lies, and
 * FirstInteger and Pointer read from those entries. Reads go through a ByteReader over the TIFF
 * bytes, and TiffWriter drops any write that would fall outside them.
 */
#include "picture/exif_tiff.h"

#include <cstring>

#include "picture/byte_reader.h"

namespace quorvane {
namespace {

constexpr uint8_t kExifSignature[kExifSignatureBytes] = {'E', 'x', 'i', 'f', 0, 0};
constexpr size_t kEntryBytes = 12;
constexpr size_t kInlineValueBytes = 4;

// Bytes of one value of each TIFF type (BYTE to DOUBLE, and IFD); 0 for unknown types.
uint64_t TypeSize(uint16_t type) {
    // Indexed by type number, so index 0 and any type above 13 give size 0, which makes that
    // entry's valueBytes 0.
    constexpr uint8_t kSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
    return type < sizeof kSizes ? kSizes[type] : 0;
}

}  // namespace

std::optional<TiffView> TiffView::OfExif(std::span<const uint8_t> payload) {
    if (payload.size() < kExifSignatureBytes || std::memcmp(payload.data(), kExifSignature, kExifSignatureBytes))
        return std::nullopt;
    const std::span<const uint8_t> tiff = payload.subspan(kExifSignatureBytes);
    if (tiff.size() < 8) return std::nullopt;
    bool bigEndian;
    if (tiff[0] == 'I' && tiff[1] == 'I') {
        bigEndian = false;
    } else if (tiff[0] == 'M' && tiff[1] == 'M') {
        bigEndian = true;
    } else {
        return std::nullopt;
    }
    TiffView view(tiff, bigEndian);
    uint16_t magic;
    if (!view.U16(2, magic) || magic != 42 || !view.U32(4, view.firstDirectory_)) return std::nullopt;
    return view;
}

bool TiffView::U16(size_t at, uint16_t& value) const {
    ByteReader reader(bytes_);
    if (!reader.Seek(at) || !reader.ReadU16(value)) return false;
    if (bigEndian_) value = static_cast<uint16_t>((value >> 8) | (value << 8));
    return true;
}

bool TiffView::U32(size_t at, uint32_t& value) const {
    ByteReader reader(bytes_);
    if (!reader.Seek(at) || !reader.ReadU32(value)) return false;
    if (bigEndian_) value = __builtin_bswap32(value);
    return true;
}

std::optional<TiffDirectory> TiffView::Directory(uint32_t offset) const {
    uint16_t count;
    if (!U16(offset, count)) return std::nullopt;
    TiffDirectory directory;
    directory.at = offset;
    // The count can never take the reading past the data.
    for (uint16_t i = 0; i < count; ++i) {
        TiffEntry entry;
        entry.at = offset + 2 + kEntryBytes * i;
        uint32_t pointed;
        if (!U16(entry.at, entry.tag) || !U16(entry.at + 2, entry.type) || !U32(entry.at + 4, entry.count) ||
            !U32(entry.at + 8, pointed))
            return directory;
        // For example, a count-2 entry of 8-byte type 5 needs 16 bytes and is read where the entry
        // points, while a count-2 SHORT needs 4 and stays in the entry's last four bytes.
        entry.valueBytes = TypeSize(entry.type) * entry.count;
        entry.valueAt = entry.valueBytes > kInlineValueBytes ? pointed : entry.at + 8;
        directory.entries.push_back(entry);
    }
    directory.whole = true;
    return directory;
}

std::optional<uint32_t> TiffView::FirstInteger(const TiffEntry& entry) const {
    // A zero count has no first value, even though the value field's bytes exist.
    if (entry.count == 0) return std::nullopt;
    if (entry.type == kTiffShort) {
        uint16_t value;
        if (U16(entry.valueAt, value)) return value;
    } else if (entry.type == kTiffLong) {
        uint32_t value;
        if (U32(entry.valueAt, value)) return value;
    }
    return std::nullopt;
}

std::optional<uint32_t> TiffView::Pointer(const TiffEntry& entry) const {
    uint32_t offset;
    // Reads the entry's own value field rather than valueAt, since a count-1 LONG or IFD always
    // fits inline.
    if ((entry.type != kTiffLong && entry.type != kTiffDirectoryPointer) || entry.count != 1 || !U32(entry.at + 8, offset))
        return std::nullopt;
    return offset;
}

bool IsReadableExif(std::span<const uint8_t> payload) {
    const std::optional<TiffView> tiff = TiffView::OfExif(payload);
    if (!tiff) return false;
    const std::optional<TiffDirectory> main = tiff->Directory(tiff->firstDirectory());
    return main && main->whole;
}

void TiffWriter::U16(size_t at, uint16_t value) {
    // Written as a subtraction so that an `at` near the top of size_t cannot wrap past the check.
    if (at > bytes_.size() || bytes_.size() - at < 2) return;
    bytes_[at + (bigEndian_ ? 0 : 1)] = static_cast<uint8_t>(value >> 8);
    bytes_[at + (bigEndian_ ? 1 : 0)] = static_cast<uint8_t>(value);
}

void TiffWriter::U32(size_t at, uint32_t value) {
    if (at > bytes_.size() || bytes_.size() - at < 4) return;
    U16(at + (bigEndian_ ? 0 : 2), static_cast<uint16_t>(value >> 16));
    U16(at + (bigEndian_ ? 2 : 0), static_cast<uint16_t>(value));
}

void TiffWriter::Integer(const TiffEntry& entry, uint16_t type, uint32_t value) {
    U16(entry.at + 2, type);
    // Count 1 keeps the value within the four inline bytes, whatever the entry held before.
    U32(entry.at + 4, 1);
    // A SHORT sits in the first two bytes of the value field; the rest is cleared.
    U32(entry.at + 8, 0);
    if (type == kTiffShort) {
        U16(entry.at + 8, static_cast<uint16_t>(value));
    } else {
        U32(entry.at + 8, value);
    }
}

}  // namespace quorvane
