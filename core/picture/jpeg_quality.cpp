#include "picture/jpeg_quality.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace quorvane {
namespace {

// The example tables of the JPEG standard (Annex K), natural order; writers scale them
// by a quality setting.
constexpr uint16_t kStandardLuma[64] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr uint16_t kStandardChroma[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// The usual scaling of a standard table entry at a quality, limited to baseline's 8 bits.
int ScaledEntry(int standard, int quality) {
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    return std::clamp((standard * scale + 50) / 100, 1, 255);
}

int64_t Distance(const uint16_t* standard, std::span<const uint16_t> table, int quality) {
    int64_t sum = 0;
    for (size_t i = 0; i < 64 && i < table.size(); ++i) sum += std::abs(ScaledEntry(standard[i], quality) - table[i]);
    return sum;
}

}  // namespace

int EstimateJpegQuality(std::span<const uint16_t, 64> luma, std::span<const uint16_t> chroma) {
    int best = 100;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    // From the top down, so that of equally close qualities the higher one wins: a
    // quality a little high costs some bytes, one a little low costs detail.
    for (int quality = 100; quality >= 1; --quality) {
        int64_t distance = Distance(kStandardLuma, luma, quality);
        if (chroma.size() == 64) distance += Distance(kStandardChroma, chroma, quality);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = quality;
        }
    }
    return best;
}

}  // namespace quorvane
