/*
 * Precomputes the 8-bit value of every channel value for masks of 1 to 8 bits by repeating its
 * bits; empty or wider masks leave the table unused.
 */
#include "picture/bmp_channel.h"

namespace quorvane {

BmpChannel::BmpChannel(uint32_t mask)
    : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask)), bits_(std::popcount(mask)) {
    if (bits_ == 0 || bits_ > 8) return;
    for (uint32_t value = 0; value < (1u << bits_); ++value) {
        uint32_t repeated = 0;
        // For 5 bits this gives value << 3 | value >> 2.
        for (int position = 8 - bits_; position > -bits_; position -= bits_) {
            repeated |= position >= 0 ? value << position : value >> -position;
        }
        narrow_[value] = static_cast<uint8_t>(repeated);
    }
}

}  // namespace quorvane
