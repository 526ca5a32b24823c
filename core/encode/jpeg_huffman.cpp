#include "encode/jpeg_huffman.h"

#include <bit>
#include <cstdlib>

namespace quorvane {
namespace {

constexpr unsigned kLongestCode = 16;
// The largest sizes 8-bit baseline JPEG codes: libjpeg's encoder refuses others.
constexpr unsigned kLargestDcSize = 11, kLargestAcSize = 10;
constexpr unsigned kEndOfBlock = 0x00, kSixteenZeros = 0xF0;

// Zig-zag position k of a block's coefficients -> their natural (row-major) position.
constexpr uint8_t kNatural[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                  12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                  35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                  58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The canonical codes of a table: calls `visit(length, code, symbol)` for each, in order.
// False when the codes of some length overflow it, or there are more than 256.
template <typename Visit>
bool ForEachCode(const JHUFF_TBL& table, Visit&& visit) {
    uint32_t code = 0;
    unsigned next = 0;
    for (unsigned length = 1; length <= kLongestCode; ++length, code <<= 1)
        for (unsigned i = 0; i < table.bits[length]; ++i, ++code) {
            // A code of all ones would run into the ones that pad the data.
            if (next >= 256 || code >= (uint32_t{1} << length) - 1) return false;
            visit(length, code, table.huffval[next++]);
        }
    return true;
}

// A value's bits after its size symbol: negative ones as one less, in `size` bits.
int Extend(uint64_t bits, unsigned size) {
    const int value = int(bits);
    return value < (1 << (size - 1)) ? value - (1 << size) + 1 : value;
}

// The bits after `length` bits of `bits`, `size` of them (0 for none).
uint64_t BitsAfter(uint64_t bits, unsigned length, unsigned size) {
    return size ? (bits << length) >> (64 - size) : 0;
}

bool PutSymbol(BitWriter& writer, const HuffmanEncoder& codes, unsigned symbol) {
    const unsigned length = codes.length(symbol);
    if (!length) return false;
    writer.Put(codes.code(symbol), length);
    return true;
}

bool PutValue(BitWriter& writer, const HuffmanEncoder& codes, unsigned run, int value, unsigned largestSize) {
    const unsigned size = unsigned(std::bit_width(unsigned(std::abs(value))));
    if (size > largestSize || !PutSymbol(writer, codes, run << 4 | size)) return false;
    writer.Put(uint32_t(value < 0 ? value - 1 : value), size);
    return true;
}

}  // namespace

bool HuffmanDecoder::Build(const JHUFF_TBL& table) {
    quick_.fill(0);
    skip_.fill(0);
    skipMany_.fill(0);
    maxCode_.fill(-1);
    unsigned index = 0;
    const bool built = ForEachCode(table, [&](unsigned length, uint32_t code, unsigned symbol) {
        if (maxCode_[length] < 0) valueOffset_[length] = int32_t(index) - int32_t(code);
        maxCode_[length] = int32_t(code);
        values_[index++] = uint8_t(symbol);
        if (length > kQuickBits) return;
        const unsigned shift = kQuickBits - length;
        const bool skips = length + (symbol & 15) <= kQuickBits;
        for (uint32_t low = 0; low < (1u << shift); ++low) {
            quick_[(code << shift) | low] = uint16_t(length << 8 | symbol);
            if (skips) skip_[(code << shift) | low] = SkipEntry(length, symbol);
        }
    });
    // Symbols are taken one after another while they fit, and while the block's advance
    // fits its field: a run of them is worth it when the codes are short, as they are for
    // the symbols most blocks hold.
    constexpr unsigned kAll = (1u << kQuickBits) - 1, kLargestAdvance = 63;
    for (unsigned bits = 0; bits <= kAll; ++bits) {
        unsigned used = 0, advance = 0;
        uint16_t end = 0;
        while (!end) {
            const uint16_t next = skip_[(bits << used) & kAll];
            const unsigned nextBits = next & 63, nextAdvance = (next >> 6) & 31;
            if (!next || used + nextBits > kQuickBits) break;
            if (next & kSkipEnd) {
                end = kSkipEnd;
            } else {
                if (advance + nextAdvance > kLargestAdvance) break;
                advance += nextAdvance;
            }
            used += nextBits;
        }
        if (used) skipMany_[bits] = uint16_t(used | advance << 6 | end);
    }
    return built;
}

uint16_t HuffmanDecoder::SkipEntry(unsigned length, unsigned symbol) {
    const unsigned run = symbol >> 4, size = symbol & 15;
    if (size) return uint16_t((length + size) | (run + 1) << 6 | kSkipValue);
    if (run == 15) return uint16_t(length | 16u << 6);
    return uint16_t(length | kSkipEnd);
}

HuffmanDecoder::Symbol HuffmanDecoder::DecodeLong(uint64_t bits) const {
    for (unsigned length = kQuickBits + 1; length <= kLongestCode; ++length) {
        const auto code = int32_t(bits >> (64 - length));
        if (code <= maxCode_[length]) return {length, values_[size_t(code + valueOffset_[length])]};
    }
    return {0, 0};
}

bool HuffmanEncoder::Build(const JHUFF_TBL& table) {
    length_.fill(0);
    bool distinct = true;
    const bool fits = ForEachCode(table, [&](unsigned length, uint32_t code, unsigned symbol) {
        if (length_[symbol]) distinct = false;
        length_[symbol] = uint8_t(length);
        code_[symbol] = uint16_t(code);
    });
    return fits && distinct;
}

bool HuffmanEncoder::Keeps(const JHUFF_TBL& original) const {
    HuffmanEncoder before;
    if (!before.Build(original)) return false;
    for (unsigned symbol = 0; symbol < 256; ++symbol)
        if (before.length_[symbol] &&
            (before.length_[symbol] != length_[symbol] || before.code_[symbol] != code_[symbol]))
            return false;
    return true;
}

BlockRead ReadBlock(BitReader& reader, const HuffmanDecoder& dc, const HuffmanDecoder& ac, int& dcDifference,
                    int16_t* block) {
    uint64_t bits = reader.Peek();
    HuffmanDecoder::Symbol symbol = dc.Decode(bits);
    if (!symbol.length) return BlockRead::BadCode;
    if (symbol.value > 15) return BlockRead::Overrun;
    dcDifference = symbol.value ? Extend(BitsAfter(bits, symbol.length, symbol.value), symbol.value) : 0;
    reader.Skip(symbol.length + symbol.value);
    for (unsigned k = 1; k < 64; ++k) {
        bits = reader.Peek();
        symbol = ac.Decode(bits);
        if (!symbol.length) return BlockRead::BadCode;
        const unsigned run = symbol.value >> 4, size = symbol.value & 15;
        reader.Skip(symbol.length + size);
        if (!size) {
            if (run != 15) break;
            k += 15;
            continue;
        }
        k += run;
        if (k > 63) return BlockRead::Overrun;
        if (block) block[kNatural[k]] = int16_t(Extend(BitsAfter(bits, symbol.length, size), size));
    }
    return BlockRead::Read;
}

BlockRead SkipBlock(BitReader& reader, const HuffmanDecoder& dc, const HuffmanDecoder& ac, int& dcDifference) {
    // `window` holds the bits from the reader's position on, shifted past the `used` ones
    // taken since: a look-up needs its kQuickBits of them at hand, a symbol decoded the
    // long way (16 bits of code, 10 of value) 26, and a read brings at least 57.
    constexpr unsigned kAtHand = 57, kLongestSymbol = 26, kQuick = HuffmanDecoder::kQuickBits;
    uint64_t window = reader.Peek();
    const HuffmanDecoder::Symbol symbol = dc.Decode(window);
    if (!symbol.length) return BlockRead::BadCode;
    if (symbol.value > 15) return BlockRead::Overrun;
    dcDifference = symbol.value ? Extend(BitsAfter(window, symbol.length, symbol.value), symbol.value) : 0;
    unsigned used = symbol.length + symbol.value;
    window <<= used;
    const auto refill = [&] {
        reader.Skip(used);
        window = reader.Peek();
        used = 0;
    };
    unsigned k = 1;
    while (k < 64) {
        if (used + kQuick > kAtHand) refill();
        // Several symbols at once while they all lie within the block.
        const uint16_t many = ac.SkipMany(window);
        if (many && k + ((many >> 6) & 63) < 64) {
            used += many & 63;
            window <<= many & 63;
            if (many & HuffmanDecoder::kSkipEnd) break;
            k += (many >> 6) & 63;
            continue;
        }
        if (used + kLongestSymbol > kAtHand) refill();
        uint16_t skip = ac.Skip(window);
        if (!skip) {
            const HuffmanDecoder::Symbol longer = ac.Decode(window);
            if (!longer.length) return BlockRead::BadCode;
            if ((longer.value & 15) > 10) return BlockRead::Overrun;
            skip = HuffmanDecoder::SkipEntry(longer.length, longer.value);
        }
        used += skip & 63;
        window <<= skip & 63;
        if (skip & HuffmanDecoder::kSkipEnd) break;
        k += (skip >> 6) & 31;
        if ((skip & HuffmanDecoder::kSkipValue) && k > 64) return BlockRead::Overrun;
    }
    reader.Skip(used);
    return BlockRead::Read;
}

bool WriteBlock(BitWriter& writer, const BlockCodes& codes, const int16_t* block, int previousDc) {
    if (!PutValue(writer, *codes.dc, 0, block[0] - previousDc, kLargestDcSize)) return false;
    unsigned run = 0;
    for (unsigned k = 1; k < 64; ++k) {
        const int value = block[kNatural[k]];
        if (!value) {
            ++run;
            continue;
        }
        for (; run > 15; run -= 16)
            if (!PutSymbol(writer, *codes.ac, kSixteenZeros)) return false;
        if (!PutValue(writer, *codes.ac, run, value, kLargestAcSize)) return false;
        run = 0;
    }
    return !run || PutSymbol(writer, *codes.ac, kEndOfBlock);
}

}  // namespace quorvane
