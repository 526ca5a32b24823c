#pragma once

#include <cstdint>
#include <vector>

namespace quorvane {

// The top-left corner of one tile of a repeated mark, in photo pixels.
struct TilePosition {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const TilePosition&, const TilePosition&) = default;
};

// Where a mark repeated over a whole photo lies: a grid through (originX, originY), the
// placed mark's top-left corner, stepping by the mark's size plus `gap` both ways, with
// every other row shifted right by half a step, so that the pattern reads as a weave
// rather than columns. Only tiles that reach onto the photo are listed, top row first,
// left to right. Sides must be above 0 and the gap 0 or more.
std::vector<TilePosition> TilePositions(int32_t photoWidth, int32_t photoHeight, int32_t markWidth,
                                        int32_t markHeight, int32_t gap, int32_t originX, int32_t originY);

// The origin of the same pattern nearest the photo's top-left corner from inside: moved
// by whole repeats (a step across; two rows down, as every second row is shifted) to
// lie at or right of and below the corner. TilePositions lays the very same tiles from
// it, and its place needs no negative gap from the edges.
TilePosition PatternOriginOnPhoto(int32_t markWidth, int32_t markHeight, int32_t gap, int32_t originX,
                                  int32_t originY);

// How many tiles TilePositions lists at most for these sizes, worked out without
// listing them, so that a gap and size that would ask for millions can be refused.
int64_t TileCountBound(int32_t photoWidth, int32_t photoHeight, int32_t markWidth, int32_t markHeight, int32_t gap);

}  // namespace quorvane
