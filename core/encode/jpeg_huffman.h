#pragma once

#include <array>
#include <cstdint>

#include "encode/jpeg_entropy_bits.h"
#include "picture/jpeg_error.h"

namespace quorvane {

// A code table as a decoder reads it: the symbol at the front of the bits and its length.
class HuffmanDecoder {
public:
    // False for a table whose codes do not fit their lengths.
    bool Build(const JHUFF_TBL& table);

    struct Symbol {
        unsigned length;  // 0: no code of the table starts the bits
        unsigned value;
    };
    // The symbol whose code starts `bits` (first bit highest).
    Symbol Decode(uint64_t bits) const {
        const uint16_t quick = quick_[bits >> (64 - kQuickBits)];
        if (quick) return {unsigned(quick >> 8), unsigned(quick & 0xFF)};
        return DecodeLong(bits);
    }

    // For moving past AC symbols: what the symbol starting `bits` takes (code and value
    // bits, in the low 6 bits), how far it moves through the block (next 5 bits), whether
    // it carries a value (kSkipValue) or ends the block (kSkipEnd); 0 for a symbol that
    // does not fit kQuickBits with its value.
    uint16_t Skip(uint64_t bits) const { return skip_[bits >> (64 - kQuickBits)]; }
    static constexpr uint16_t kSkipValue = 1u << 11, kSkipEnd = 1u << 12;
    // The same for as many AC symbols as start `bits` and fit kQuickBits with their values,
    // up to and including an end of block: the bits they take (low 6 bits), how far they
    // move through the block (next 6 bits, the end of block not counted), and kSkipEnd
    // when the last ends it; 0 for none.
    uint16_t SkipMany(uint64_t bits) const { return skipMany_[bits >> (64 - kQuickBits)]; }
    // The Skip entry of a symbol of `length` bits, whatever its length.
    static uint16_t SkipEntry(unsigned length, unsigned symbol);

    // The bits a look-up reads: enough for two or three of a photo's usual AC symbols with
    // their values, while a table of entries stays at 16 KB.
    static constexpr unsigned kQuickBits = 13;

private:
    Symbol DecodeLong(uint64_t bits) const;

    std::array<uint16_t, 1u << kQuickBits> quick_{};  // length << 8 | symbol, for codes of up to kQuickBits
    std::array<uint16_t, 1u << kQuickBits> skip_{}, skipMany_{};
    std::array<int32_t, 18> maxCode_{};               // by length: the largest code, -1 for none
    std::array<int32_t, 18> valueOffset_{};
    std::array<uint8_t, 256> values_{};
};

// A code table as an encoder writes it.
class HuffmanEncoder {
public:
    // False for a table whose codes do not fit their lengths.
    bool Build(const JHUFF_TBL& table);
    // Whether every symbol `original` codes keeps its code here.
    bool Keeps(const JHUFF_TBL& original) const;

    unsigned length(unsigned symbol) const { return length_[symbol]; }
    uint32_t code(unsigned symbol) const { return code_[symbol]; }

private:
    std::array<uint16_t, 256> code_{};
    std::array<uint8_t, 256> length_{};  // 0: the table has no code for the symbol
};

// The tables one block is written with.
struct BlockCodes {
    const HuffmanEncoder* dc;
    const HuffmanEncoder* ac;
};

// How reading a block ended.
enum class BlockRead {
    Read,
    BadCode,   // bits that no code of the table starts: damaged data
    Overrun,   // coefficients past the last one: decoders differ in what they make of it
};

// Reads one block's DC difference and coefficients (in natural order, into `block`,
// which must hold zeros).
BlockRead ReadBlock(BitReader& reader, const HuffmanDecoder& dc, const HuffmanDecoder& ac, int& dcDifference,
                    int16_t* block);

// Reads one block's DC difference and moves past its AC coefficients.
BlockRead SkipBlock(BitReader& reader, const HuffmanDecoder& dc, const HuffmanDecoder& ac, int& dcDifference);

// Writes one block (in natural order) after a block of DC value `previousDc`, as
// libjpeg's encoder writes it. False when the tables lack a symbol it needs.
bool WriteBlock(BitWriter& writer, const BlockCodes& codes, const int16_t* block, int previousDc);

}  // namespace quorvane
