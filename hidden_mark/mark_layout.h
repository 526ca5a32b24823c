#pragma once

#include <array>
#include <cstdint>

#include "payload_code.h"

namespace quorvane {

// The mark is one square tile of kTileCells x kTileCells cells repeated over the photo.
// A cell is 1/kCellsPerLongSide of the photo's longer side, so the pattern scales with
// the photo and a copy shrunk to any size still holds whole tiles; the tile's period is
// what the reader finds again in the autocorrelation of a suspect copy.
inline constexpr int kTileCells = 32;
inline constexpr int kTileChips = kTileCells * kTileCells;
inline constexpr double kCellsPerLongSide = 384;
// Cells are never smaller than this many pixels, or a small photo's pattern would alias.
inline constexpr double kMinCellPixels = 1.5;
// Each coded bit is spread over this many cells of a tile; the rest carry the known
// pattern the reader aligns the tile with.
inline constexpr int kChipsPerBit = 3;
inline constexpr int kSyncChips = kTileChips - kCodedBits * kChipsPerBit;
static_assert(kSyncChips > kTileChips / 5, "the alignment pattern needs a good share of the tile");

// A tile's cell values, +1 or -1, row by row.
using TilePattern = std::array<float, kTileChips>;

// What a cell of the tile carries.
struct ChipRole {
    int16_t bit;  // the coded bit it carries, or -1 for the alignment pattern
    float sign;   // the cell's fixed pseudo-random sign; a bit of 0 flips it
};

// The fixed assignment of cells to coded bits and alignment, the same for every mark.
const std::array<ChipRole, kTileChips>& ChipRoles();

// The tile carrying `coded` (EncodePayload's bits).
TilePattern TileFor(const std::array<uint8_t, kCodedBits>& coded);

// The tile's alignment cells alone, with the payload's cells at 0.
TilePattern AlignmentTile();

// The pattern at tile coordinates (x, y) in cells, repeating in both directions: cell
// (i, j) covers [i, i + 1) x [j, j + 1) and its value is reached at its centre, with
// bilinear blending in between.
float TileValueAt(const TilePattern& tile, double x, double y);

// The size of a cell in pixels for a photo of this size.
double CellPixels(int32_t width, int32_t height);

}  // namespace quorvane
