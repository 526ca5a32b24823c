#include "encode/jpeg_entropy_bits.h"

namespace quorvane {
namespace {

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kFirstRestart = 0xD0, kLastRestart = 0xD7, kEndOfImage = 0xD9;

// Whether any of the four bytes of `word` is 0xFF, which needs a zero stuffed after it.
bool HasMarkerByte(uint32_t word) {
    const uint32_t inverted = ~word;
    return ((inverted - 0x01010101u) & ~inverted & 0x80808080u) != 0;
}

// A scan's bits and an output's bytes at a time.
constexpr size_t kSpareVectors = 2;
thread_local std::vector<std::vector<uint8_t>> spareVectors;

}  // namespace

std::vector<uint8_t> TakeSpareBytes() {
    if (spareVectors.empty()) return {};
    std::vector<uint8_t> bytes = std::move(spareVectors.back());
    spareVectors.pop_back();
    bytes.clear();
    return bytes;
}

void GiveBackSpareBytes(std::vector<uint8_t> bytes) {
    if (spareVectors.size() < kSpareVectors) spareVectors.push_back(std::move(bytes));
}

Result<EntropyData> SplitEntropyData(std::span<const uint8_t> scan) {
    EntropyData data;
    data.bits = TakeSpareBytes();
    data.bits.reserve(scan.size() + EntropyData::kReadAhead);
    EntropyInterval interval;
    int nextRestart = 0;
    size_t at = 0;
    for (;;) {
        const auto* found = static_cast<const uint8_t*>(std::memchr(scan.data() + at, kMarker, scan.size() - at));
        const size_t stop = found ? size_t(found - scan.data()) : scan.size();
        data.bits.insert(data.bits.end(), scan.begin() + ptrdiff_t(at), scan.begin() + ptrdiff_t(stop));
        // A decoder skips the 0xFF bytes that may fill the space before a marker.
        size_t code = stop + 1;
        while (code < scan.size() && scan[code] == kMarker) ++code;
        if (code >= scan.size()) return Fail("JPEG data ends before its end-of-image marker");
        if (scan[code] == 0) {
            // Fill bytes before a stuffed zero break the standard, and libjpeg's decoder
            // reads blocks around them in ways of its own: that is left to it.
            if (code != stop + 1) return Fail("JPEG data holds fill bytes before a stuffed zero");
            data.bits.push_back(kMarker);
            at = code + 1;
            continue;
        }
        interval.storedEnd = stop;
        interval.end = data.bits.size();
        data.intervals.push_back(interval);
        if (scan[code] == kEndOfImage) {
            data.storedSize = code + 1;
            break;
        }
        if (scan[code] != kFirstRestart + nextRestart) {
            const bool restart = scan[code] >= kFirstRestart && scan[code] <= kLastRestart;
            return Fail(restart ? "JPEG restart marker out of turn" : "JPEG scan is followed by more than its end");
        }
        nextRestart = (nextRestart + 1) % 8;
        at = code + 1;
        interval = {at, 0, data.bits.size(), 0};
    }
    data.bits.insert(data.bits.end(), EntropyData::kReadAhead, 0);
    return data;
}

void BitWriter::Copy(const uint8_t* bytes, size_t from, size_t to) {
    // Whole output words of 64 bits while the source holds them: each is the bits left
    // over from the last one followed by the source's next 64 bits, which lie at the same
    // offset in their bytes every time.
    if (to - from >= 64) {
        const unsigned offset = from & 7, carried = pending_;
        const uint8_t* source = bytes + (from >> 3);
        uint64_t word = buffer_;
        for (; to - from >= 64; from += 64, source += 8) {
            uint64_t next;
            std::memcpy(&next, source, sizeof next);
            next = __builtin_bswap64(next);
            if (offset) next = next << offset | source[8] >> (8 - offset);
            EmitLong(carried ? word << (64 - carried) | next >> carried : next);
            word = next;
        }
        buffer_ = word;
    }
    BitReader reader(bytes, from);
    for (; to - reader.position() >= 32; reader.Skip(32)) Put(uint32_t(reader.Peek() >> 32), 32);
    const auto rest = unsigned(to - reader.position());
    if (rest) Put(uint32_t(reader.Peek() >> (64 - rest)), rest);
}

void BitWriter::PadToByte() {
    if (pending_ % 8) Put(0xFF, 8 - pending_ % 8);
    for (; pending_ >= 8; pending_ -= 8) EmitByte(uint8_t(buffer_ >> (pending_ - 8)));
    out_.resize(used_);
}

void BitWriter::EmitWord() {
    const auto word = uint32_t(buffer_ >> (pending_ - 32));
    pending_ -= 32;
    if (!HasMarkerByte(word)) {
        Room(4);
        const uint32_t stored = __builtin_bswap32(word);
        std::memcpy(out_.data() + used_, &stored, 4);
        used_ += 4;
        return;
    }
    for (int shift = 24; shift >= 0; shift -= 8) EmitByte(uint8_t(word >> shift));
}

void BitWriter::EmitLong(uint64_t word) {
    if (!HasMarkerByte(uint32_t(word >> 32)) && !HasMarkerByte(uint32_t(word))) {
        Room(8);
        const uint64_t stored = __builtin_bswap64(word);
        std::memcpy(out_.data() + used_, &stored, 8);
        used_ += 8;
        return;
    }
    for (int shift = 56; shift >= 0; shift -= 8) EmitByte(uint8_t(word >> shift));
}

}  // namespace quorvane
