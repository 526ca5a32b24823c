// Moving past a block's symbols, with look-ups of several symbols at once, must end where
// reading its coefficients ends and refuse what reading refuses, whatever the bits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "encode/jpeg_huffman.h"

namespace quorvane {
namespace {

// libjpeg's default tables: short codes, most symbols taken by the look-ups.
struct DefaultTables {
    JHUFF_TBL dc{}, ac{};
    DefaultTables() {
        jpeg_compress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        info.in_color_space = JCS_GRAYSCALE;
        info.input_components = 1;
        jpeg_set_defaults(&info);
        dc = *info.dc_huff_tbl_ptrs[0];
        ac = *info.ac_huff_tbl_ptrs[0];
        jpeg_destroy_compress(&info);
    }
};

// One code of each length up to 8, then 16-bit codes: runs of one bits reach the codes no
// look-up holds, and 16 ones none at all.
JHUFF_TBL LongCodes() {
    JHUFF_TBL table{};
    std::vector<uint8_t> symbols = {0x01, 0x00, 0x11, 0xF0, 0x02, 0xE1, 0x03, 0x31};
    for (unsigned run = 0; run < 16; ++run)
        for (unsigned size = 1; size <= 10; ++size)
            if (std::find(symbols.begin(), symbols.end(), uint8_t(run << 4 | size)) == symbols.end())
                symbols.push_back(uint8_t(run << 4 | size));
    for (unsigned length = 1; length <= 8; ++length) table.bits[length] = 1;
    table.bits[16] = uint8_t(symbols.size() - 8);
    std::copy(symbols.begin(), symbols.end(), table.huffval);
    return table;
}

TEST(JpegBlockSkip, EndsWhereReadingEndsAndRefusesWhatItRefuses) {
    const DefaultTables defaults;
    const struct {
        const char* name;
        JHUFF_TBL ac;
        double ones;  // share of one bits in the data
    } cases[] = {
        {"default tables", defaults.ac, 0.5},
        {"default tables, mostly ones", defaults.ac, 0.8},
        {"long codes", LongCodes(), 0.5},
        {"long codes, mostly ones", LongCodes(), 0.75},
    };
    int outcomes[3] = {};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HuffmanDecoder dc, ac;
        ASSERT_TRUE(dc.Build(defaults.dc));
        ASSERT_TRUE(ac.Build(c.ac));
        std::mt19937 random(7);
        std::bernoulli_distribution one(c.ones);
        for (int trial = 0; trial < 400; ++trial) {
            std::vector<uint8_t> bytes(256 + EntropyData::kReadAhead, 0);
            for (size_t i = 0; i < 256; ++i)
                for (int bit = 0; bit < 8; ++bit) bytes[i] = uint8_t(bytes[i] << 1 | one(random));
            size_t position = 0;
            for (;;) {
                BitReader reading(bytes.data(), position), skipping(bytes.data(), position);
                int16_t block[64] = {};
                int readDc = 0, skippedDc = 0;
                const BlockRead read = ReadBlock(reading, dc, ac, readDc, block);
                const BlockRead skipped = SkipBlock(skipping, dc, ac, skippedDc);
                ++outcomes[int(read)];
                ASSERT_EQ(int(skipped), int(read)) << "trial " << trial << " at bit " << position;
                if (read != BlockRead::Read) break;
                ASSERT_EQ(skipping.position(), reading.position()) << "trial " << trial << " at bit " << position;
                ASSERT_EQ(skippedDc, readDc);
                position = reading.position();
                if (position > 256 * 8) break;
            }
        }
    }
    // The bits reached every outcome, so that each was compared.
    for (const int outcome : outcomes) EXPECT_GT(outcome, 0);
}

}  // namespace
}  // namespace quorvane
