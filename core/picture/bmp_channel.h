#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace quorvane {

// True for 0 and for masks whose set bits form a single run.
constexpr bool IsContiguousMask(uint32_t mask) {
    if (mask == 0) return true;
    const uint32_t run = mask >> std::countr_zero(mask);
    return (run & (run + 1)) == 0;
}

// One channel of a direct-colour pixel, given by its bit-field mask, scaled to 8 bits.
// A channel of up to 8 bits has its bits repeated (abcde becomes abcdeabc), which spreads
// 0..max exactly over 0..255. A wider channel keeps its top 16 bits and divides them by
// 257, rounding down, which is what other decoders give for 10- and 11-bit channels.
// A zero mask reads as 0.
class BmpChannel {
public:
    explicit BmpChannel(uint32_t mask);

    bool present() const { return mask_ != 0; }

    uint8_t operator()(uint32_t pixel) const {
        const uint32_t value = (pixel & mask_) >> shift_;
        if (bits_ <= 8) return narrow_[value];
        const uint32_t top16 = bits_ >= 16 ? value >> (bits_ - 16) : value << (16 - bits_);
        return static_cast<uint8_t>(top16 / 257);
    }

private:
    uint32_t mask_;
    int shift_;
    int bits_;
    std::array<uint8_t, 256> narrow_{};  // values of channels of up to 8 bits
};

}  // namespace quorvane
