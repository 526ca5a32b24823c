/*
 * Tests CompleteCodeTable against hand-built JPEG Huffman tables. Table builds a JHUFF_TBL from
 * (length, symbol) pairs, and CodeWords derives each symbol's canonical code while checking that
 * the table is well formed. Each case compares those codes before and after completion. The
 * completed table must code every listed symbol and no other, and must keep each earlier code that
 * is no longer than the case's limit.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "encode/jpeg_code_table.h"

namespace quorvane {
namespace {

struct CodeWord {
    int length;
    unsigned bits;
    bool operator==(const CodeWord&) const = default;
};

// Each symbol's code word, assigned in order of length as a decoder assigns them.
std::map<int, CodeWord> CodeWords(const JHUFF_TBL& table) {
    std::map<int, CodeWord> words;
    unsigned code = 0;
    // This is canonical assignment: codes of one length are consecutive, and each new length
    // doubles the next free code, with bits read at indices 1 to 16. For example, lengths 1, 2, 2
    // give 0, 10 and 11, and the last of these fails the check below.
    for (int length = 1, next = 0; length <= 16; ++length, code <<= 1)
        for (int i = 0; i < table.bits[length]; ++i, ++next, ++code) {
            EXPECT_TRUE(words.emplace(table.huffval[next], CodeWord{length, code}).second)
                << "symbol " << int(table.huffval[next]) << " twice";
            // A code must fit its length and not be all ones, so at length 3 only 000 to 110 pass.
            EXPECT_LT(code, (1u << length) - 1) << "a code beyond the room, or of all ones, at length " << length;
        }
    return words;
}

// Pairs must come in order of length, because huffval is filled in list order while CodeWords
// reads it length by length.
JHUFF_TBL Table(const std::vector<std::pair<int, int>>& lengthsAndSymbols) {
    JHUFF_TBL table{};
    int next = 0;
    for (const auto& [length, symbol] : lengthsAndSymbols) {
        ++table.bits[length];
        table.huffval[next++] = UINT8(symbol);
    }
    return table;
}

// 0x00 and 0xF0 come first, then the run/size bytes for runs 0 to 15 and sizes 1 to 10, making 162
// symbols.
std::vector<int> AllAcSymbols() {
    std::vector<int> symbols{0x00, 0xF0};
    for (int run = 0; run < 16; ++run)
        for (int size = 1; size <= 10; ++size) symbols.push_back(run << 4 | size);
    return symbols;
}

TEST(JpegCodeTable, EverySymbolGetsACodeAndTheTablesOwnKeepTheirsWhereThereIsRoom) {
    std::vector<std::pair<int, int>> full;  // one code at each length: no room left but the all-ones one
    // Its codes run 0, 10, 110 and so on, each all ones but its last bit, ending at 0xFFFE at
    // length 16.
    for (int length = 1; length <= 15; ++length) full.push_back({length, AllAcSymbols()[length]});
    full.push_back({16, 0x00});
    std::vector<std::pair<int, int>> dcWhole;
    for (int length = 1; length <= 10; ++length) dcWhole.push_back({length, length - 1});
    dcWhole.push_back({12, 10});
    dcWhole.push_back({12, 11});
    std::vector<std::pair<int, int>> complete;
    // 0x00 gets code 00, and the other 161 symbols get length-8 codes from 64 to 224, all below
    // 255.
    for (int symbol : AllAcSymbols()) complete.push_back({symbol == 0 ? 2 : 8, symbol});
    struct Case {
        const char* what;
        CodedValues values;
        JHUFF_TBL table;
        std::vector<int> symbols;
        int keptUpToLength;  // the table's codes this long or shorter keep their words
    } cases[] = {
        {"a flat photo's: end of block only", CodedValues::Ac, Table({{1, 0x00}}), AllAcSymbols(), 16},
        {"a full AC table", CodedValues::Ac, Table(full), AllAcSymbols(), 8},
        {"a DC table lacking nothing", CodedValues::Dc, Table(dcWhole), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 16},
        {"a DC table lacking the largest differences", CodedValues::Dc, Table({{2, 0}, {2, 1}, {2, 2}, {3, 3}, {4, 4}}),
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 16},
        {"a complete AC table", CodedValues::Ac, Table(complete), AllAcSymbols(), 16},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::map<int, CodeWord> before = CodeWords(c.table);
        CompleteCodeTable(c.table, c.values);
        const std::map<int, CodeWord> after = CodeWords(c.table);
        for (int symbol : c.symbols) EXPECT_TRUE(after.count(symbol)) << "no code for " << symbol;
        EXPECT_EQ(after.size(), c.symbols.size());
        for (const auto& [symbol, word] : before) {
            // Longer codes may move to make room for added ones, but those up to keptUpToLength
            // must not.
            if (word.length <= c.keptUpToLength) {
                EXPECT_EQ(after.at(symbol), word) << "symbol " << symbol;
            }
        }
    }
}

}  // namespace
}  // namespace quorvane
