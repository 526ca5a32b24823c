#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "result/result.h"

namespace quorvane {

// One restart interval of a scan (the whole scan when it has no restart markers): its
// bytes as stored, stuffing included, and the same bits without it.
struct EntropyInterval {
    size_t storedBegin = 0, storedEnd = 0;  // in the scan's bytes, the marker after it excluded
    size_t begin = 0, end = 0;              // in EntropyData::bits, in bytes
};

// A scan's entropy-coded data with the byte stuffing taken out, so that it reads as
// plain bits, and where its restart intervals lie.
struct EntropyData {
    std::vector<uint8_t> bits;  // followed by kReadAhead zero bytes
    std::vector<EntropyInterval> intervals;
    size_t storedSize = 0;  // of the scan's bytes up to and including its end-of-image marker

    // Enough for a reader to finish a block it began before the end: 64 symbols of at
    // most 31 bits each, and a read of 8 bytes.
    static constexpr size_t kReadAhead = 256 + 8;
};

// An empty byte vector with what capacity the thread gave back last: a photo's scan is
// megabytes, which the system hands out a page at a time when they are fresh.
std::vector<uint8_t> TakeSpareBytes();
void GiveBackSpareBytes(std::vector<uint8_t> bytes);

// Splits the bytes after a start-of-scan header into restart intervals, which must be
// numbered in turn and end with the end-of-image marker; fails for anything else (a
// marker out of place, data cut short), which the caller leaves to a full decoder.
Result<EntropyData> SplitEntropyData(std::span<const uint8_t> scan);

// Reads bits from EntropyData::bits; any 57 bits from the position on are at hand at once.
class BitReader {
public:
    BitReader(const uint8_t* bytes, size_t bit) : bytes_(bytes), bit_(bit) {}

    // The next bits, first bit highest; at least 57 of them are the data's.
    uint64_t Peek() const {
        uint64_t word;
        std::memcpy(&word, bytes_ + (bit_ >> 3), sizeof word);
        return __builtin_bswap64(word) << (bit_ & 7);
    }
    void Skip(unsigned bits) { bit_ += bits; }
    size_t position() const { return bit_; }

private:
    const uint8_t* bytes_;
    size_t bit_;
};

// Writes entropy-coded bytes, stuffing a zero after each 0xFF.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out), used_(out.size()) {}

    // Appends the low `count` (at most 32) bits of `bits`.
    void Put(uint32_t bits, unsigned count) {
        if (count == 0) return;
        buffer_ = (buffer_ << count) | (bits & ((uint64_t{1} << count) - 1));
        pending_ += count;
        if (pending_ >= 32) EmitWord();
    }

    // Appends the bits [from, to) of `bytes` (with kReadAhead bytes readable after them).
    void Copy(const uint8_t* bytes, size_t from, size_t to);

    // Fills the last byte with ones, as an encoder ends an interval, and leaves `out`
    // with every byte written.
    void PadToByte();

private:
    void EmitWord();
    // Writes 64 bits, with pending_ bits still to come after them.
    void EmitLong(uint64_t word);
    // Makes room for `bytes` more in out_, whose first used_ bytes are written: a piece
    // of its capacity at a time, as its new bytes are set.
    void Room(size_t bytes) {
        constexpr size_t kPiece = size_t{1} << 16;
        if (out_.size() < used_ + bytes) out_.resize(std::max(used_ + bytes, std::min(out_.capacity(), used_ + kPiece)));
    }
    void EmitByte(uint8_t byte) {
        Room(2);
        out_[used_++] = byte;
        if (byte == 0xFF) out_[used_++] = 0;
    }

    std::vector<uint8_t>& out_;
    size_t used_;
    uint64_t buffer_ = 0;
    unsigned pending_ = 0;  // bits in buffer_ not yet written, below 32 between calls
};

}  // namespace quorvane
