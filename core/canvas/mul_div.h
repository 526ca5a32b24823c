#pragma once

#include <cstdint>
#include <limits>

namespace quorvane {

// a * b / c rounded to the nearest integer, halves away from zero, computed in 64 bits.
// Like the classic desktop MulDiv it answers -1 when c is 0 or the result does not
// fit in 32 bits: sizes and blend weights built on it then behave as they always have.
constexpr int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return -1;
    int64_t product = int64_t{a} * b;
    int64_t divisor = c;
    bool negative = (product < 0) != (divisor < 0);
    uint64_t magnitude = static_cast<uint64_t>(product < 0 ? -product : product);
    uint64_t d = static_cast<uint64_t>(divisor < 0 ? -divisor : divisor);
    uint64_t quotient = (magnitude + d / 2) / d;
    int64_t result = negative ? -static_cast<int64_t>(quotient) : static_cast<int64_t>(quotient);
    if (result > std::numeric_limits<int32_t>::max() || result < std::numeric_limits<int32_t>::min()) return -1;
    return static_cast<int32_t>(result);
}

}  // namespace quorvane
