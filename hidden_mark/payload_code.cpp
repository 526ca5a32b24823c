/*
 * Turns a shop id and photo number into a CRC-checked, rate 1/3 convolutional codeword and back.
 * EncodePayload feeds MessageBits' output plus six zero tail bits through the register defined by
 * Outputs and NextState. DecodePayload searches the same trellis over soft values, traces back
 * from state 0 and keeps the result only if its check bits match.
 */
#include "payload_code.h"

#include <bit>
#include <cmath>
#include <limits>

namespace quorvane {
namespace {

constexpr int kMessageBits = kPayloadBits + kCheckBits;
constexpr int kStates = 1 << kCodeTailBits;
// Generator polynomials of the constraint length 7, rate 1/3 code with the largest free
// distance (octal 133, 171, 165); bit 6 is the newest input bit.
constexpr std::array<uint32_t, kCodeRate> kGenerators = {0133, 0171, 0165};

// Bitwise CRC-32 over 0/1 values, most significant first: the register starts at all ones, each
// bit is shifted in against its top bit, and the result is inverted; every element must be 0 or 1.
uint32_t Crc32(std::span<const uint8_t> bits) {
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t bit : bits) {
        const uint32_t top = (crc >> 31) ^ bit;
        crc <<= 1;
        if (top) crc ^= 0x04C11DB7u;
    }
    return ~crc;
}

std::array<uint8_t, kMessageBits> MessageBits(const MarkPayload& payload) {
    std::array<uint8_t, kMessageBits> bits{};
    // Both fields go in most significant bit first, so bits[0] is the top bit of shopId;
    // DecodePayload rebuilds them in the same order.
    for (int i = 0; i < 32; ++i) bits[i] = (payload.shopId >> (31 - i)) & 1u;
    for (int i = 0; i < 16; ++i) bits[32 + i] = (payload.photoNumber >> (15 - i)) & 1u;
    const uint32_t crc = Crc32(std::span(bits.data(), kPayloadBits));
    for (int i = 0; i < kCheckBits; ++i) bits[kPayloadBits + i] = (crc >> (31 - i)) & 1u;
    return bits;
}

// The coded bits leaving a state (the last six inputs, newest in bit 5) on `input`.
uint32_t Outputs(uint32_t state, uint32_t input) {
    // A 7-bit window with the input at bit 6 and the six older inputs below it; output g is the
    // parity of the window bits its generator selects.
    const uint32_t window = (input << 6) | state;
    uint32_t out = 0;
    for (int g = 0; g < kCodeRate; ++g) out |= static_cast<uint32_t>(std::popcount(window & kGenerators[g]) & 1) << g;
    return out;
}

// Shifting the window right drops the oldest input in bit 0 and leaves the new one at bit 5: from
// state 0, an input of 1 gives state 32.
uint32_t NextState(uint32_t state, uint32_t input) { return ((input << 6) | state) >> 1; }

}  // namespace

std::array<uint8_t, kCodedBits> EncodePayload(const MarkPayload& payload) {
    const auto message = MessageBits(payload);
    std::array<uint8_t, kCodedBits> coded{};
    uint32_t state = 0;
    // 86 steps of three bits each fill all 258 coded bits, and the zero tail returns the register
    // to state 0.
    for (int i = 0; i < kMessageBits + kCodeTailBits; ++i) {
        const uint32_t input = i < kMessageBits ? message[i] : 0;
        const uint32_t out = Outputs(state, input);
        for (int g = 0; g < kCodeRate; ++g) coded[i * kCodeRate + g] = (out >> g) & 1u;
        state = NextState(state, input);
    }
    return coded;
}

std::optional<DecodedPayload> DecodePayload(std::span<const float> soft) {
    if (soft.size() != static_cast<size_t>(kCodedBits)) return std::nullopt;
    constexpr int kSteps = kMessageBits + kCodeTailBits;
    constexpr double kUnreached = -std::numeric_limits<double>::infinity();
    std::array<double, kStates> metric;
    metric.fill(kUnreached);
    metric[0] = 0;
    // The input bit that led to each state at each step, and the state it came from.
    std::vector<std::array<uint8_t, kStates>> from(kSteps);
    std::vector<std::array<uint8_t, kStates>> bit(kSteps);
    for (int step = 0; step < kSteps; ++step) {
        std::array<double, kStates> next;
        next.fill(kUnreached);
        const int inputs = step < kMessageBits ? 2 : 1;  // the tail feeds zeros
        for (uint32_t state = 0; state < kStates; ++state) {
            if (metric[state] == kUnreached) continue;
            for (uint32_t input = 0; input < static_cast<uint32_t>(inputs); ++input) {
                const uint32_t out = Outputs(state, input);
                double gain = metric[state];
                for (int g = 0; g < kCodeRate; ++g) {
                    const float value = soft[step * kCodeRate + g];
                    // The metric is the correlation of the soft values with the candidate's signs,
                    // so the largest one survives: a coded 1 adds the value and a 0 subtracts it.
                    gain += ((out >> g) & 1u) ? value : -value;
                }
                const uint32_t target = NextState(state, input);
                if (gain > next[target]) {
                    next[target] = gain;
                    from[step][target] = static_cast<uint8_t>(state);
                    bit[step][target] = static_cast<uint8_t>(input);
                }
            }
        }
        metric = next;
    }
    std::array<uint8_t, kMessageBits> message{};
    uint32_t state = 0;  // the tail brings every path home
    for (int step = kSteps - 1; step >= 0; --step) {
        if (step < kMessageBits) message[step] = bit[step][state];
        state = from[step][state];
    }
    MarkPayload payload;
    for (int i = 0; i < 32; ++i) payload.shopId = (payload.shopId << 1) | message[i];
    for (int i = 0; i < 16; ++i) payload.photoNumber = static_cast<uint16_t>((payload.photoNumber << 1) | message[32 + i]);
    // Re-encoding the decoded payload recomputes its CRC, so any mismatch with the decoded check
    // bits rejects the read.
    if (MessageBits(payload) != message) return std::nullopt;

    double energy = 0;
    for (float value : soft) energy += std::fabs(value);
    // When every sign agrees, metric[0] equals the sum of magnitudes and the agreement is 1;
    // all-zero input gives 0 instead of a division by zero.
    return DecodedPayload{payload, energy > 0 ? metric[0] / energy : 0};
}

}  // namespace quorvane
