#include "embed_mark.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "luma_plane.h"
#include "mark_layout.h"

namespace quorvane {
namespace {

// Pure white, pure black and fully transparent pixels take no mark.
bool LeftAlone(const uint8_t* p) {
    return p[3] == 255 || (p[0] == 255 && p[1] == 255 && p[2] == 255) || (p[0] == 0 && p[1] == 0 && p[2] == 0);
}

// How much pattern each block of the picture can hide: its neighbourhood's spread of
// block means (texture at the scale of the cells) and its fine detail, and how many of
// its pixels may be changed at all.
struct Blocks {
    int32_t size = 1;
    int32_t columns = 0, rows = 0;
    std::vector<float> activity;
    std::vector<float> markable;  // the share of pixels that are not left alone
};

Blocks MeasureBlocks(const Picture& picture, int32_t size) {
    Blocks blocks;
    blocks.size = size;
    blocks.columns = (picture.width() + size - 1) / size;
    blocks.rows = (picture.height() + size - 1) / size;
    const size_t count = static_cast<size_t>(blocks.columns) * blocks.rows;
    LumaPlane mean{blocks.columns, blocks.rows, std::vector<float>(count)};
    std::vector<float> detail(count), pixels(count);
    blocks.markable.assign(count, 0);
    std::vector<float> previous(picture.width()), current(picture.width());
    std::vector<int32_t> column(picture.width());
    for (int32_t x = 0; x < picture.width(); ++x) column[x] = x / size;
    for (int32_t y = 0; y < picture.height(); ++y) {
        const uint8_t* row = picture.row(y);
        const size_t base = static_cast<size_t>(y / size) * blocks.columns;
        for (int32_t x = 0; x < picture.width(); ++x) {
            const uint8_t* p = row + static_cast<size_t>(x) * Picture::kBytesPerPixel;
            current[x] = PixelLuma(p);
            const size_t b = base + column[x];
            mean.values[b] += current[x];
            pixels[b] += 1;
            if (!LeftAlone(p)) blocks.markable[b] += 1;
            float d = x > 0 ? std::fabs(current[x] - current[x - 1]) : 0.0f;
            if (y > 0) d += std::fabs(current[x] - previous[x]);
            detail[b] += d;
        }
        std::swap(previous, current);
    }
    for (size_t b = 0; b < count; ++b) {
        mean.values[b] /= pixels[b];
        detail[b] /= pixels[b];
        blocks.markable[b] /= pixels[b];
    }
    const LumaPlane local = BoxMean(mean, 1);
    LumaPlane squares = mean;
    for (float& v : squares.values) v *= v;
    const LumaPlane localSquares = BoxMean(squares, 1);
    blocks.activity.resize(count);
    for (size_t b = 0; b < count; ++b) {
        const float variance = std::max(0.0f, localSquares.values[b] - local.values[b] * local.values[b]);
        blocks.activity[b] = std::sqrt(variance) + 0.5f * detail[b];
    }
    return blocks;
}

// The most a block of this activity takes, so that smooth areas stay clean to the eye.
float Ceiling(float activity) { return std::min(10.0f, 0.5f + 0.8f * activity); }

// Each block's amplitude: proportional to its activity (plus a floor), capped by
// Ceiling, with the factor chosen so the mean square change meets kMarkRmsChange.
std::vector<float> Amplitudes(const Blocks& blocks, int64_t pixelCount) {
    // The mean square of a bilinear blend of random signs.
    constexpr double kPatternPower = 4.0 / 9.0;
    const double blockPixels = static_cast<double>(blocks.size) * blocks.size;
    const auto power = [&](double gain) {
        double sum = 0;
        for (size_t b = 0; b < blocks.activity.size(); ++b) {
            const double a = std::min<double>(Ceiling(blocks.activity[b]), gain * (blocks.activity[b] + 2.0));
            sum += a * a * blocks.markable[b] * blockPixels;
        }
        return sum * kPatternPower / static_cast<double>(pixelCount);
    };
    const double target = kMarkRmsChange * kMarkRmsChange;
    double low = 0, high = 8;
    if (power(high) <= target) low = high;
    for (int i = 0; i < 30 && low < high; ++i) {
        const double mid = 0.5 * (low + high);
        (power(mid) < target ? low : high) = mid;
    }
    std::vector<float> amplitude(blocks.activity.size());
    for (size_t b = 0; b < amplitude.size(); ++b)
        amplitude[b] = std::min<float>(Ceiling(blocks.activity[b]), static_cast<float>(low * (blocks.activity[b] + 2.0)));
    return amplitude;
}

// Where a pixel's centre falls on a grid of cells `cell` pixels wide: the first of the
// two cells to blend and the share of the second.
struct GridPoint {
    int32_t index;
    float share;
};

std::vector<GridPoint> GridPoints(int32_t pixels, double cell, int32_t cells, bool repeat) {
    std::vector<GridPoint> points(pixels);
    for (int32_t x = 0; x < pixels; ++x) {
        const double at = (x + 0.5) / cell - 0.5;
        double first = std::floor(at);
        float share = static_cast<float>(at - first);
        if (!repeat) {
            if (first < 0) first = 0, share = 0;
            if (first >= cells - 1) first = cells - 1, share = 0;
        }
        int32_t index = static_cast<int32_t>(first);
        if (repeat) index = ((index % cells) + cells) % cells;
        points[x] = {index, share};
    }
    return points;
}

}  // namespace

void EmbedInvisibleMark(Picture& picture, const MarkPayload& payload) {
    const int32_t width = picture.width(), height = picture.height();
    if (width < 1 || height < 1) return;
    const TilePattern tile = TileFor(EncodePayload(payload));
    const double cell = CellPixels(width, height);
    const Blocks blocks = MeasureBlocks(picture, std::max(1, static_cast<int32_t>(std::lround(cell / 2))));
    const std::vector<float> amplitude = Amplitudes(blocks, static_cast<int64_t>(width) * height);

    const std::vector<GridPoint> tileX = GridPoints(width, cell, kTileCells, true);
    const std::vector<GridPoint> tileY = GridPoints(height, cell, kTileCells, true);
    const std::vector<GridPoint> blockX = GridPoints(width, blocks.size, blocks.columns, false);
    const std::vector<GridPoint> blockY = GridPoints(height, blocks.size, blocks.rows, false);
    std::vector<float> tileRow(kTileCells), amplitudeRow(blocks.columns);
    for (int32_t y = 0; y < height; ++y) {
        // The two grids blended down to this row first, so each pixel blends only across.
        const GridPoint ty = tileY[y];
        const int32_t ty1 = (ty.index + 1) % kTileCells;
        for (int32_t i = 0; i < kTileCells; ++i)
            tileRow[i] = tile[ty.index * kTileCells + i] * (1 - ty.share) + tile[ty1 * kTileCells + i] * ty.share;
        const GridPoint by = blockY[y];
        const int32_t by1 = std::min(by.index + 1, blocks.rows - 1);
        for (int32_t i = 0; i < blocks.columns; ++i)
            amplitudeRow[i] = amplitude[static_cast<size_t>(by.index) * blocks.columns + i] * (1 - by.share) +
                              amplitude[static_cast<size_t>(by1) * blocks.columns + i] * by.share;
        uint8_t* row = picture.row(y);
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = row + static_cast<size_t>(x) * Picture::kBytesPerPixel;
            if (LeftAlone(p)) continue;
            const GridPoint tx = tileX[x], bx = blockX[x];
            const int32_t tx1 = tx.index + 1 == kTileCells ? 0 : tx.index + 1;
            const int32_t bx1 = std::min(bx.index + 1, blocks.columns - 1);
            const float pattern = tileRow[tx.index] * (1 - tx.share) + tileRow[tx1] * tx.share;
            const float strength = amplitudeRow[bx.index] * (1 - bx.share) + amplitudeRow[bx1] * bx.share;
            // Rounded to the nearest level by flooring a positive number.
            const int change = static_cast<int>(pattern * strength + 256.5f) - 256;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::clamp(p[c] + change, 0, 255));
        }
    }
}

}  // namespace quorvane
