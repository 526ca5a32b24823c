#include "encode/jpeg_code_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace quorvane {
namespace {

constexpr int kLongestCode = 16;

// Every symbol of 8-bit baseline coding: DC differences of up to 11 bits; AC runs of up
// to 15 zeros before a value of up to 10 bits, the run of 16 zeros and the end of block.
std::vector<int> AllSymbols(CodedValues values) {
    std::vector<int> symbols;
    if (values == CodedValues::Dc) {
        for (int size = 0; size <= 11; ++size) symbols.push_back(size);
        return symbols;
    }
    symbols = {0x00, 0xF0};
    for (int run = 0; run < 16; ++run)
        for (int size = 1; size <= 10; ++size) symbols.push_back(run << 4 | size);
    return symbols;
}

struct Code {
    int length;
    int symbol;
};

}  // namespace

void CompleteCodeTable(JHUFF_TBL& table, CodedValues values) {
    std::vector<Code> codes;  // in the table's order: by length, then as listed
    std::array<bool, 256> present{};
    for (int length = 1, next = 0; length <= kLongestCode; ++length)
        for (int i = 0; i < table.bits[length] && next < 256; ++i, ++next) {
            codes.push_back({length, table.huffval[next]});
            present[table.huffval[next]] = true;
        }
    std::vector<int> lacking;
    for (int symbol : AllSymbols(values))
        if (!present[symbol]) lacking.push_back(symbol);
    if (lacking.empty()) return;

    // Room counted in codes of the longest length. One such code stays unused: a code of
    // all ones would read as the ones that pad the end of the coded data.
    const auto room = [](int length) { return int64_t{1} << (kLongestCode - length); };
    int64_t free = room(0);
    for (const Code& code : codes) free -= room(code.length);
    const int64_t needed = static_cast<int64_t>(lacking.size()) + 1;
    for (auto code = codes.rbegin(); free < needed && code != codes.rend(); ++code) {
        if (code->length == kLongestCode) continue;
        free += room(code->length) - 1;
        code->length = kLongestCode;
    }
    if (free < needed || codes.size() + lacking.size() > 256) return;  // no table of 8-bit symbols is that full
    for (int symbol : lacking) codes.push_back({kLongestCode, symbol});
    std::stable_sort(codes.begin(), codes.end(), [](const Code& a, const Code& b) { return a.length < b.length; });

    std::fill(std::begin(table.bits), std::end(table.bits), UINT8{0});
    for (size_t i = 0; i < codes.size(); ++i) {
        ++table.bits[codes[i].length];
        table.huffval[i] = static_cast<UINT8>(codes[i].symbol);
    }
}

}  // namespace quorvane
