#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quorvane {

// The TIFF structure inside an EXIF block, read in one place for everyone who needs it
// (the orientation, the choice of block, the rewriting for an output). Every offset the
// block names is checked against its size before it is followed.

// Tags this program reads or changes.
inline constexpr uint16_t kTiffOrientationTag = 0x0112;
inline constexpr uint16_t kTiffExifDirectoryTag = 0x8769;
inline constexpr uint16_t kTiffGpsDirectoryTag = 0x8825;
inline constexpr uint16_t kTiffInteropDirectoryTag = 0xA005;
inline constexpr uint16_t kTiffPixelXDimensionTag = 0xA002;
inline constexpr uint16_t kTiffPixelYDimensionTag = 0xA003;

inline constexpr uint16_t kTiffShort = 3;
inline constexpr uint16_t kTiffLong = 4;
inline constexpr uint16_t kTiffDirectoryPointer = 13;

// Where the TIFF data starts within an APP1 payload: after "Exif\0\0".
inline constexpr size_t kExifSignatureBytes = 6;

struct TiffEntry {
    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    size_t at = 0;          // of the 12-byte entry, within the TIFF data
    size_t valueAt = 0;     // of its value: inside the entry, or where the entry points
    uint64_t valueBytes = 0;  // count times the type's size; 0 for a type of unknown size
};

struct TiffDirectory {
    size_t at = 0;  // of its entry count
    std::vector<TiffEntry> entries;  // those that lie whole within the data
    bool whole = false;              // every entry it claims is there
    size_t nextAt() const { return at + 2 + 12 * entries.size(); }  // of the next-directory offset
    size_t end() const { return nextAt() + 4; }
};

// Big- or little-endian reads of the TIFF data, each within its bounds.
class TiffView {
public:
    // The TIFF data of an APP1 payload that starts with "Exif\0\0"; none when the
    // signature or the TIFF header is missing.
    static std::optional<TiffView> OfExif(std::span<const uint8_t> payload);

    std::span<const uint8_t> bytes() const { return bytes_; }
    bool bigEndian() const { return bigEndian_; }
    uint32_t firstDirectory() const { return firstDirectory_; }

    bool U16(size_t at, uint16_t& value) const;
    bool U32(size_t at, uint32_t& value) const;

    // The directory at `offset`: its entry count must be there; entries past the data's
    // end are left out, and then the directory is not whole.
    std::optional<TiffDirectory> Directory(uint32_t offset) const;

    // The first value of a SHORT or LONG entry, when it lies within the data.
    std::optional<uint32_t> FirstInteger(const TiffEntry& entry) const;

    // Where the sub-directory an entry points at starts, for a LONG or IFD entry of count 1.
    std::optional<uint32_t> Pointer(const TiffEntry& entry) const;

private:
    TiffView(std::span<const uint8_t> bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

    std::span<const uint8_t> bytes_;
    bool bigEndian_;
    uint32_t firstDirectory_ = 0;
};

// An EXIF block whose main directory can be read whole: what viewers can read.
bool IsReadableExif(std::span<const uint8_t> payload);

// Writes of the TIFF data in its byte order; a write outside the data does nothing.
class TiffWriter {
public:
    TiffWriter(std::span<uint8_t> bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

    void U16(size_t at, uint16_t value);
    void U32(size_t at, uint32_t value);
    // Makes an entry hold one SHORT or LONG value in place.
    void Integer(const TiffEntry& entry, uint16_t type, uint32_t value);

private:
    std::span<uint8_t> bytes_;
    bool bigEndian_;
};

}  // namespace quorvane
