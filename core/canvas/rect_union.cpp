/*
 * Adds a rectangle by rebuilding the whole band list. The row range is cut at every existing band
 * edge and at the rectangle's edges. Each slice takes the spans of the old band covering it and
 * gains the rectangle's span if it lies inside the rectangle. Touching slices with equal spans are
 * then joined, and Rects reads the bands out as disjoint rectangles.
 */
#include "canvas/rect_union.h"

#include <algorithm>

namespace quorvane {

void RectUnion::Add(const CanvasRect& rect) {
    if (rect.empty()) return;
    const int32_t top = rect.y;
    const auto bottom = static_cast<int32_t>(rect.bottom());
    // Every band edge and the rectangle's: between two neighbouring edges the rows lie
    // in one band or in none, and wholly inside the rectangle or wholly outside it.
    std::vector<int32_t> edges{top, bottom};
    for (const Band& band : bands_) {
        edges.push_back(band.top);
        edges.push_back(band.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<Band> bands;
    auto old = bands_.begin();
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const int32_t from = edges[i], to = edges[i + 1];
        while (old != bands_.end() && old->bottom <= from) ++old;
        std::vector<Span> spans;
        // A slice lies either inside that band or in a gap, and a gap starts with no spans.
        if (old != bands_.end() && old->top <= from) spans = old->spans;
        if (top <= from && to <= bottom) AddSpan(spans, {rect.x, static_cast<int32_t>(rect.right())});
        if (spans.empty()) continue;
        // Joining turns rows 0 to 10 and 10 to 20 with equal spans into one band, which keeps the
        // bands as few as possible.
        if (!bands.empty() && bands.back().bottom == from && bands.back().spans == spans)
            bands.back().bottom = to;
        else
            bands.push_back({from, to, std::move(spans)});
    }
    bands_ = std::move(bands);
}

void RectUnion::AddSpan(std::vector<Span>& spans, Span span) {
    std::vector<Span> merged;
    merged.reserve(spans.size() + 1);
    bool placed = false;
    // Spans stay sorted and disjoint. The comparisons are strict, so touching spans merge; for
    // example, adding [5, 10) to [0, 5) and [10, 15) gives a single [0, 15). The new span is
    // placed before the first span wholly to its right.
    for (const Span& other : spans) {
        if (other.right < span.left) {
            merged.push_back(other);
        } else if (span.right < other.left) {
            if (!placed) merged.push_back(span);
            placed = true;
            merged.push_back(other);
        } else {
            span = {std::min(span.left, other.left), std::max(span.right, other.right)};
        }
    }
    if (!placed) merged.push_back(span);
    spans = std::move(merged);
}

std::vector<CanvasRect> RectUnion::Rects() const {
    std::vector<CanvasRect> rects;
    for (const Band& band : bands_)
        for (const Span& span : band.spans)
            rects.push_back({span.left, band.top, span.right - span.left, band.bottom - band.top});
    return rects;
}

}  // namespace quorvane
