#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvane {

// Largest colour profile kept: real ones are a few kilobytes, the largest a few hundred.
inline constexpr size_t kMaxIccProfileBytes = size_t{4} << 20;

// The ICC profile of JPEG bytes, put together from its APP2 "ICC_PROFILE" chunks; empty
// when there is none or it cannot be trusted: chunks missing, repeated or numbered
// against their count, more than kMaxIccProfileBytes in all (the chunks are not copied
// until they are known to fit), or a profile whose size field is not the size of its
// data (a profile cut at its field, or padded past it, is not handed on).
std::vector<uint8_t> FindJpegIccProfile(std::span<const uint8_t> jpeg);

// Whether a profile describes RGB data (its header's colour space field): a grey or CMYK
// input's profile would misdescribe the RGB pixels that an output stores.
bool IccProfileDescribesRgb(std::span<const uint8_t> profile);

}  // namespace quorvane
