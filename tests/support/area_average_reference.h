#pragma once

// An independent reference for a canvas shown shrunk by area averaging: the exact
// average of the canvas's own snapshot over each shown pixel, and a composition with
// structure at every scale, so that averaging over the wrong pixels shows.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "canvas/composition_canvas.h"

namespace quorvane::area_average_reference {

// Stripes, a gradient and a hash.
inline SharedPicture PatternPicture(int32_t width, int32_t height, bool translucent) {
    auto picture = Picture::Allocate(width, height);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* pixel = picture->row(y);
        for (int32_t x = 0; x < width; ++x, pixel += 4) {
            pixel[0] = static_cast<uint8_t>(((x / 3) % 2) * 200 + y % 50);
            pixel[1] = static_cast<uint8_t>(y * 255 / height);
            pixel[2] = static_cast<uint8_t>((x * 2654435761u + y * 40503u) >> 24);
            pixel[3] = translucent ? static_cast<uint8_t>((x + y) % 256) : 0;
        }
    }
    return picture;
}

// A patterned photo of w x h filling the drawing area, with a translucent 300 x 200
// watermark on it (whose id is returned), as the editor lays them.
inline int32_t ComposePhotoAndMark(CompositionCanvas& canvas, int32_t w, int32_t h) {
    ObjectTemplate source(PatternPicture(w, h, false));
    source.SetLayer(1);
    canvas.CreateObject(source, 0, 0, true);
    source.SetPicture(PatternPicture(300, 200, true));
    source.SetLayer(2);
    const int32_t mark = canvas.CreateObject(source, w / 3, h / 4, true);
    canvas.SetObjectTransparency(mark, 30);
    canvas.SetWidth(CanvasOuterSide(w));
    canvas.SetHeight(CanvasOuterSide(h));
    return mark;
}

// The area average of `snapshot` (a bottom-up BMP of w x h) over the canvas rectangle
// that the shown pixel (sx, sy) of a shownW x shownH display covers, per channel.
inline std::array<double, 3> AreaAverage(const ByteBlock& snapshot, int w, int h, int shownW, int shownH, int sx,
                                         int sy) {
    const double x0 = double(sx) * w / shownW, x1 = double(sx + 1) * w / shownW;
    const double y0 = double(sy) * h / shownH, y1 = double(sy + 1) * h / shownH;
    std::array<double, 3> sum{};
    double area = 0;
    for (int y = int(y0); y < std::min(h, int(std::ceil(y1))); ++y) {
        const double wy = std::min(y1, y + 1.0) - std::max(y0, double(y));
        const uint8_t* row = snapshot.data() + 54 + size_t(h - 1 - y) * w * 4;
        for (int x = int(x0); x < std::min(w, int(std::ceil(x1))); ++x) {
            const double weight = wy * (std::min(x1, x + 1.0) - std::max(x0, double(x)));
            for (int c = 0; c < 3; ++c) sum[c] += weight * row[x * 4 + c];
            area += weight;
        }
    }
    for (double& channel : sum) channel /= area;
    return sum;
}

// The largest channel difference between a shownW x shownH display of `canvas`'s
// drawing area, whose pixel (sx, sy) is shownAt(sx, sy) as {B, G, R}, and the average.
template <typename ShownAt>
int WorstDifferenceFromAreaAverage(const CompositionCanvas& canvas, int shownW, int shownH, ShownAt shownAt) {
    const CanvasRect area = canvas.drawingArea();
    const ByteBlock snapshot = canvas.Snapshot(0, 0, canvas.width(), canvas.height());
    int worst = 0;
    for (int sy = 0; sy < shownH; ++sy) {
        for (int sx = 0; sx < shownW; ++sx) {
            const auto expected = AreaAverage(snapshot, area.width, area.height, shownW, shownH, sx, sy);
            const std::array<int, 3> got = shownAt(sx, sy);
            for (int c = 0; c < 3; ++c) worst = std::max(worst, int(std::lround(std::abs(got[c] - expected[c]))));
        }
    }
    return worst;
}

}  // namespace quorvane::area_average_reference
