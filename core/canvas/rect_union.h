#pragma once

#include <cstdint>
#include <vector>

#include "canvas/canvas_geometry.h"

namespace quorvane {

// A union of rectangles held as disjoint ones, so that work done per rectangle covers
// every pixel of the union once. Kept in horizontal bands of rows, each with its sorted
// column spans; rectangles that overlap or touch merge, and neighbouring bands with the
// same spans become one.
class RectUnion {
public:
    void Add(const CanvasRect& rect);
    bool empty() const { return bands_.empty(); }
    void Clear() { bands_.clear(); }
    // The union as disjoint rectangles, top band first, left to right within a band.
    std::vector<CanvasRect> Rects() const;

private:
    struct Span {
        int32_t left;
        int32_t right;  // one past the last column
        friend bool operator==(const Span&, const Span&) = default;
    };
    struct Band {
        int32_t top;
        int32_t bottom;  // one past the last row
        std::vector<Span> spans;
    };
    static void AddSpan(std::vector<Span>& spans, Span span);

    std::vector<Band> bands_;  // disjoint, top to bottom
};

}  // namespace quorvane
