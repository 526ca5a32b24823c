#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quorvane {

// Bounds-checked little-endian reading over a byte span. Every read either succeeds
// completely or fails and leaves the position where it was, so that a decoder can
// never step past the end of a file whatever its headers claim.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t position() const { return position_; }
    size_t remaining() const { return bytes_.size() - position_; }

    bool Seek(size_t position) {
        if (position > bytes_.size()) return false;
        position_ = position;
        return true;
    }
    bool Skip(size_t count) {
        if (count > remaining()) return false;
        position_ += count;
        return true;
    }

    bool ReadU8(uint8_t& value) {
        if (remaining() < 1) return false;
        value = bytes_[position_++];
        return true;
    }
    bool ReadU16(uint16_t& value) {
        if (remaining() < 2) return false;
        value = static_cast<uint16_t>(bytes_[position_] | (bytes_[position_ + 1] << 8));
        position_ += 2;
        return true;
    }
    bool ReadU32(uint32_t& value) {
        if (remaining() < 4) return false;
        value = static_cast<uint32_t>(bytes_[position_]) | (static_cast<uint32_t>(bytes_[position_ + 1]) << 8) |
                (static_cast<uint32_t>(bytes_[position_ + 2]) << 16) |
                (static_cast<uint32_t>(bytes_[position_ + 3]) << 24);
        position_ += 4;
        return true;
    }
    bool ReadI32(int32_t& value) {
        uint32_t raw;
        if (!ReadU32(raw)) return false;
        value = static_cast<int32_t>(raw);
        return true;
    }

    // A view of the next `count` bytes, consumed; empty optional-like failure when short.
    bool ReadSpan(size_t count, std::span<const uint8_t>& out) {
        if (count > remaining()) return false;
        out = bytes_.subspan(position_, count);
        position_ += count;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
};

}  // namespace quorvane
