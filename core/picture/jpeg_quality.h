#pragma once

#include <cstdint>
#include <span>

namespace quorvane {

// Estimates the quality setting (1 to 100) a JPEG was written with from its
// quantisation tables, given in natural (row-major) order: the quality whose scaled
// standard tables lie closest to them. Files written with the standard tables give back
// their quality exactly; others get the quality of about the same coarseness.
// `chroma` may be empty for a grey picture.
int EstimateJpegQuality(std::span<const uint16_t, 64> luma, std::span<const uint16_t> chroma);

}  // namespace quorvane
