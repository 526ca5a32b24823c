/*
 * Builds the repeating tile. A fixed shuffle gives each chip either a coded bit or none, plus a
 * sign. TileFor sets chips from coded bits. AlignmentTile keeps only the chips with no bit.
 * TileValueAt reads any tile bilinearly, wrapping at its edges.
 */
#include "mark_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quorvane {
namespace {

// splitmix64: a small fixed generator, so the layout never depends on the library's.
uint64_t NextRandom(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::array<ChipRole, kTileChips> MakeRoles() {
    uint64_t state = 0x51A7E5EEDull;
    std::array<int, kTileChips> order;
    std::iota(order.begin(), order.end(), 0);
    // A Fisher–Yates shuffle from a constant seed, so every run and every reader get the same chip
    // order.
    for (int i = kTileChips - 1; i > 0; --i) std::swap(order[i], order[NextRandom(state) % (i + 1)]);
    std::array<ChipRole, kTileChips> roles{};
    for (int k = 0; k < kTileChips; ++k) {
        // Shuffled slots below kCodedBits * kChipsPerBit take bit k % kCodedBits in turn, so each
        // bit gets kChipsPerBit scattered chips; later slots get -1, meaning no bit.
        const int16_t bit = k < kCodedBits * kChipsPerBit ? static_cast<int16_t>(k % kCodedBits) : int16_t{-1};
        roles[order[k]] = {bit, (NextRandom(state) & 1) ? 1.0f : -1.0f};
    }
    return roles;
}

int Wrap(int value) { return ((value % kTileCells) + kTileCells) % kTileCells; }

}  // namespace

const std::array<ChipRole, kTileChips>& ChipRoles() {
    // Built once, on first use; function-local static initialisation is thread-safe.
    static const std::array<ChipRole, kTileChips> roles = MakeRoles();
    return roles;
}

TilePattern TileFor(const std::array<uint8_t, kCodedBits>& coded) {
    TilePattern tile;
    const auto& roles = ChipRoles();
    // A chip with no bit takes its sign; a bit chip keeps its sign for a nonzero bit and flips it
    // for zero, so a sign of -1 with bit 0 gives +1.
    for (int k = 0; k < kTileChips; ++k)
        tile[k] = roles[k].bit < 0 || coded[roles[k].bit] ? roles[k].sign : -roles[k].sign;
    return tile;
}

TilePattern AlignmentTile() {
    TilePattern tile;
    const auto& roles = ChipRoles();
    // Bit chips become 0, leaving only the part every payload shares.
    for (int k = 0; k < kTileChips; ++k) tile[k] = roles[k].bit < 0 ? roles[k].sign : 0.0f;
    return tile;
}

float TileValueAt(const TilePattern& tile, double x, double y) {
    // Cell centres lie at half-integer positions: x = 2.5 reads cell 2 alone, and x = 3.0 blends
    // cells 2 and 3 equally.
    const double fx = x - 0.5, fy = y - 0.5;
    const double x0 = std::floor(fx), y0 = std::floor(fy);
    const float ax = static_cast<float>(fx - x0), ay = static_cast<float>(fy - y0);
    const int i0 = Wrap(static_cast<int>(x0)), j0 = Wrap(static_cast<int>(y0));
    const int i1 = Wrap(i0 + 1), j1 = Wrap(j0 + 1);
    const float top = tile[j0 * kTileCells + i0] * (1 - ax) + tile[j0 * kTileCells + i1] * ax;
    const float bottom = tile[j1 * kTileCells + i0] * (1 - ax) + tile[j1 * kTileCells + i1] * ax;
    return top * (1 - ay) + bottom * ay;
}

double CellPixels(int32_t width, int32_t height) {
    // Cells grow with the longer side but never fall below kMinCellPixels.
    return std::max(kMinCellPixels, std::max(width, height) / kCellsPerLongSide);
}

}  // namespace quorvane
