/*
 * Tests the payload code by feeding DecodePayload soft values, where the sign gives each coded bit
 * and the size how sure it is. EncodePayload turns a MarkPayload into kCodedBits bits, and Clean
 * maps them to ±1. DecodePayload returns the payload with an agreement score, or nothing when the
 * check bits refuse the input. The tests cover clean input, flipped bits up to the correction
 * bound, weak and erased values, pure noise, and input of the wrong length.
 */
#include "hidden_mark/payload_code.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace quorvane {
namespace {

// The coded bits as clean soft values: +1 for a 1, -1 for a 0.
std::vector<float> Clean(const MarkPayload& payload) {
    std::vector<float> soft;
    // The mapping of 1 to +1 and 0 to -1 is what every test below flips or scales to damage bits.
    for (uint8_t bit : EncodePayload(payload)) soft.push_back(bit ? 1.0f : -1.0f);
    return soft;
}

// These are edge payloads: all zero, all ones, a single low or high bit, and alternating bit
// patterns.
const MarkPayload kPayloads[] = {
    {0, 0}, {0xFFFFFFFFu, 0xFFFF}, {0x12345678u, 1}, {1, 0x8000}, {0x80000000u, 4242}, {0xA5A5A5A5u, 0x5A5A},
};

TEST(PayloadCode, ReadsBackEveryPayloadFromCleanBits) {
    for (const MarkPayload& payload : kPayloads) {
        const std::optional<DecodedPayload> decoded = DecodePayload(Clean(payload));
        ASSERT_TRUE(decoded) << payload.shopId;
        EXPECT_EQ(decoded->payload, payload);
        // With no bit disagreeing with the decoded codeword, agreement is exactly 1.
        EXPECT_DOUBLE_EQ(decoded->agreement, 1.0);
    }
}

TEST(PayloadCode, PayloadsDifferingInOneBitGiveFarApartCodewords) {
    const auto a = EncodePayload({0x12345678u, 7}), b = EncodePayload({0x12345678u, 6});
    int differing = 0;
    // This counts the Hamming distance between the two codewords, which differ in only the lowest
    // payload bit.
    for (int i = 0; i < kCodedBits; ++i) differing += a[i] != b[i];
    EXPECT_GE(differing, kFreeDistance);
}

TEST(PayloadCode, CorrectsAsManyWrongBitsAsTheCodeGuarantees) {
    // A code with free distance d corrects up to (d - 1) / 2 wrong bits; a distance of 7, for
    // example, gives 3.
    constexpr int kCorrectable = (kFreeDistance - 1) / 2;
    // Wrong bits bunched at the start, at the end, in one burst, and spread out.
    const std::vector<std::vector<int>> patterns = [] {
        std::vector<std::vector<int>> p(4);
        for (int i = 0; i < kCorrectable; ++i) {
            p[0].push_back(i);
            p[1].push_back(kCodedBits - 1 - i);
            // The burst starts at bit 120, so kCodedBits must exceed 120 + kCorrectable for these
            // indices to stay in range.
            p[2].push_back(120 + i);
            // Bits spaced 37 apart: with 3 correctable bits this gives indices 5, 42 and 79.
            p[3].push_back(5 + i * 37);
        }
        return p;
    }();
    for (const MarkPayload& payload : kPayloads)
        for (const std::vector<int>& wrong : patterns) {
            std::vector<float> soft = Clean(payload);
            // Negating a value makes the bit wrong while keeping its full confidence, which is the
            // hardest kind of error for the decoder.
            for (int i : wrong) soft[i] = -soft[i];
            const std::optional<DecodedPayload> decoded = DecodePayload(soft);
            ASSERT_TRUE(decoded) << payload.shopId << " with " << wrong.size() << " wrong from bit " << wrong[0];
            EXPECT_EQ(decoded->payload, payload);
            // Some bits still disagree after correction, so agreement drops below 1 even though
            // the payload is right.
            EXPECT_LT(decoded->agreement, 1.0);
        }
}

TEST(PayloadCode, WeakValuesCountLessThanStrongOnes) {
    // A third of the bits lost entirely (0) and a further 20 flipped but weak: the sure
    // bits still carry the payload.
    const MarkPayload payload{0xC0FFEE00u, 321};
    std::vector<float> soft = Clean(payload);
    // Indices 0, 3, 6 and so on are set to 0, which says nothing about the bit, so they act as
    // erasures.
    for (int i = 0; i < kCodedBits; i += 3) soft[i] = 0;
    // Indices 1, 4, …, 58 are 20 positions, each flipped to the wrong sign at only 0.2 of full
    // size.
    for (int i = 1; i < 60; i += 3) soft[i] = -0.2f * soft[i];
    const std::optional<DecodedPayload> decoded = DecodePayload(soft);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->payload, payload);
}

TEST(PayloadCode, CheckBitsRefuseNoiseAndTooDamagedCodewords) {
    // A fixed seed keeps the 3000 noise trials the same on every run.
    std::mt19937 random(26);
    std::normal_distribution<float> noise;
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<float> soft(kCodedBits);
        for (float& v : soft) v = noise(random);
        EXPECT_FALSE(DecodePayload(soft)) << "trial " << trial;
    }
    // Half the bits flipped is no longer this payload, nor any other.
    std::vector<float> soft = Clean({0x01020304u, 5});
    // Every even index is flipped, so half the codeword is wrong, far beyond what the code can
    // correct.
    for (int i = 0; i < kCodedBits; i += 2) soft[i] = -soft[i];
    EXPECT_FALSE(DecodePayload(soft));
    // All-zero values carry no information and must not decode to a payload.
    EXPECT_FALSE(DecodePayload(std::vector<float>(kCodedBits, 0.0f)));
    // An input one value short of kCodedBits must be refused.
    EXPECT_FALSE(DecodePayload(std::vector<float>(kCodedBits - 1, 1.0f)));
}

}  // namespace
}  // namespace quorvane
