#pragma once

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "picture/picture.h"

namespace quorvane::testing_files {

// A photo-like picture: smooth shapes, texture at several scales and fine grain, in
// colour, opaque. The same seed gives the same picture.
inline std::shared_ptr<Picture> TexturedPhoto(int32_t width, int32_t height, uint32_t seed) {
    // Builds a deterministic photo-like picture. It sums three octaves of value noise onto a base
    // luma of 120: each octave is a grid of random values in [-1, 1], interpolated bilinearly over
    // cells of its size. It then adds per-pixel grain drawn from the same generator and writes
    // channels as fixed offsets from luma, clamped to 0..255.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(-1, 1);
    struct Octave {
        int cell;
        float amplitude;
        std::vector<float> grid;
        int columns;
    };
    // Cell sizes 97, 23 and 6 with amplitudes 50, 24 and 14. The two extra grid columns and rows
    // keep ix + 1 in range: width 200 with cell 97 gives 4 columns, and x = 199 needs column 3.
    std::vector<Octave> octaves = {{97, 50, {}, 0}, {23, 24, {}, 0}, {6, 14, {}, 0}};
    for (Octave& o : octaves) {
        o.columns = width / o.cell + 2;
        o.grid.resize(static_cast<size_t>(o.columns) * (height / o.cell + 2));
        for (float& v : o.grid) v = unit(random);
    }
    auto picture = Picture::Allocate(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            float luma = 120;
            for (const Octave& o : octaves) {
                const float fx = float(x) / o.cell, fy = float(y) / o.cell;
                const int ix = int(fx), iy = int(fy);
                const float sx = fx - ix, sy = fy - iy;
                const auto g = [&](int i, int j) { return o.grid[static_cast<size_t>(j) * o.columns + i]; };
                luma += o.amplitude * ((g(ix, iy) * (1 - sx) + g(ix + 1, iy) * sx) * (1 - sy) +
                                       (g(ix, iy + 1) * (1 - sx) + g(ix + 1, iy + 1) * sx) * sy);
            }
            // Grain is drawn in pixel order after every grid is filled, so one seed always yields
            // the same sequence of draws.
            luma += 5 * unit(random);
            uint8_t* p = picture->row(y) + 4 * x;
            // Blue is 20 below luma and green 10 above, which gives the picture a fixed tint.
            p[0] = static_cast<uint8_t>(std::clamp(luma - 20, 0.0f, 255.0f));
            p[1] = static_cast<uint8_t>(std::clamp(luma + 10, 0.0f, 255.0f));
            p[2] = static_cast<uint8_t>(std::clamp(luma, 0.0f, 255.0f));
            p[3] = 0;
        }
    return picture;
}

}  // namespace quorvane::testing_files
