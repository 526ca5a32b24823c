#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quorvane {

// What an invisible mark carries: the seller's shop id and a number for the photo.
struct MarkPayload {
    uint32_t shopId = 0;
    uint16_t photoNumber = 0;

    bool operator==(const MarkPayload&) const = default;
};

// The payload's 48 bits, a 32-bit CRC over them, and the six zero bits that end the
// convolutional code's trellis.
inline constexpr int kPayloadBits = 48;
inline constexpr int kCheckBits = 32;
inline constexpr int kCodeTailBits = 6;
inline constexpr int kCodeRate = 3;  // coded bits per message bit
inline constexpr int kCodedBits = (kPayloadBits + kCheckBits + kCodeTailBits) * kCodeRate;
// The code's free distance: two codewords differ in at least this many bits, so a
// maximum-likelihood decode corrects any (kFreeDistance - 1) / 2 wrong bits.
inline constexpr int kFreeDistance = 15;

// The payload with its check bits, coded by a rate 1/3, constraint length 7
// convolutional code: kCodedBits bits, each 0 or 1.
std::array<uint8_t, kCodedBits> EncodePayload(const MarkPayload& payload);

struct DecodedPayload {
    MarkPayload payload;
    // How well the soft values agree with the codeword decoded from them: the
    // correlation of the values with the codeword's signs over the values' energy,
    // 1 for a clean read, about 0 for noise.
    double agreement = 0;
};

// Decodes soft values, one per coded bit, positive for 1 and negative for 0, with their
// size as their reliability (maximum-likelihood, Viterbi). Nothing when the check bits of
// the decoded message do not match its payload: the values carried no mark, or too
// damaged a one.
std::optional<DecodedPayload> DecodePayload(std::span<const float> soft);

}  // namespace quorvane
