/*
 * Works out the watermark's zoom and place on a photo, and checks that a mark can show at all.
 * CheckWatermarkCanShow judges the options and the watermark alone. LayWatermark gives the one
 * layout used everywhere, and PlaceWatermark adds the check that a single anchored mark fits.
 * CheckTileCount caps how many tiles a pattern lays. The CheckWatermarkShows overloads look at the
 * rendered pixels of the composed objects that fall on the photo.
 */
#include "batch/watermark_placement.h"

#include <algorithm>
#include <cmath>

#include "batch/mark_reasons.h"
#include "batch/tile_layout.h"
#include "canvas/pixel_blend.h"
#include "canvas/zoomed_picture_cache.h"
#include "picture/picture_limits.h"

namespace quorvane {
namespace {

// The zoom in per mille that brings `side` to `target` pixels, to the nearest per mille.
int32_t ZoomFor(double target, int32_t side) {
    // A target of 300 pixels on a 1200-pixel side gives 250 per mille.
    double zoom = std::round(target * 1000.0 / side);
    // Clamped so the zoom is at least 1; a target of 0 still gives 1.
    return static_cast<int32_t>(std::clamp(zoom, 1.0, 1e9));
}

// With room 1000, mark 200 and margin 20: the start gives 20, the end gives 780, and the middle
// gives 400 plus the offset. The margin counts only at the ends and the offset only in the middle.
int32_t AnchoredStart(int32_t room, int32_t mark, int32_t margin, int32_t offset, int where) {
    // where: 0 start, 1 middle, 2 end of the side.
    if (where == 0) return margin;
    if (where == 1) return static_cast<int32_t>(MiddleStart(room, mark) + offset);
    return static_cast<int32_t>(int64_t{room} - mark - margin);
}

int32_t MarginPixels(const Margin& margin, int32_t shorterSide) {
    // Pixels count only when no percent is set; a percent is taken of the shorter side and rounded
    // to the nearest pixel.
    if (margin.percent == 0) return margin.pixels;
    return static_cast<int32_t>(std::lround(margin.percent / 100 * shorterSide));
}

// Whether any pixel of `picture` within `area` (in its own coordinates) shows at `weight`.
bool AnyPixelShows(const Picture& picture, const CanvasRect& area, int32_t weight) {
    // A pixel counts as showing when its fourth byte plus `weight` is below 255. The scan stops at
    // the first such pixel, and an empty area gives false.
    for (int32_t y = area.y; y < area.bottom(); ++y) {
        const uint8_t* pixel = picture.row(y) + size_t(area.x) * 4;
        for (int32_t x = 0; x < area.width; ++x, pixel += 4)
            if (weight + pixel[3] < 255) return true;
    }
    return false;
}

bool IsCorner(Anchor anchor) {
    return anchor == Anchor::TopLeft || anchor == Anchor::TopRight || anchor == Anchor::BottomLeft ||
           anchor == Anchor::BottomRight;
}

// Where the settings alone keep every photo unmarked, whatever its size: a point beyond
// any photo, margins that leave no room in a corner, a mark shrunk below a pixel.
Status CheckMarkCanReachAPhoto(const BatchOptions& options, int64_t markWidth, int64_t markHeight) {
    // A given point without tiling must let the mark overlap 0 up to kMaxPictureSide on both axes.
    // At x = -300, a 200-wide mark ends at -100 and can never reach a photo. A tiled pattern is
    // skipped, as it covers the photo from any origin.
    if (options.at && !options.tile) {
        const auto [x, y] = *options.at;
        if (x + markWidth <= 0 || y + markHeight <= 0 || x >= kMaxPictureSide || y >= kMaxPictureSide)
            return Fail(EnglishText(MarkReason::BesideEveryPhoto, {x, y, markWidth, markHeight}));
    }
    // In a corner both margins count, and one of the two sides is the shorter one.
    if (!options.at && IsCorner(options.anchor) && options.marginX.percent >= 100 && options.marginY.percent >= 100)
        return Fail(EnglishText(MarkReason::CornerMarginsTooLarge));
    // A pixel margin of kMaxPictureSide or more leaves no room on any photo, whatever the anchor.
    if (!options.at && (options.marginX.pixels >= kMaxPictureSide || options.marginY.pixels >= kMaxPictureSide))
        return Fail(EnglishText(MarkReason::MarginBeyondAnyPhoto, {kMaxPictureSide}));
    // A fraction of a side stays a fraction of the shrunk side.
    if (options.sizeMode != SizeMode::PerMille && options.maxSide > 0 && options.fraction * options.maxSide < 1)
        return Fail(EnglishText(MarkReason::ShrunkBelowPixel, {options.maxSide}));
    return {};
}

}  // namespace

Status CheckWatermarkCanShow(const BatchOptions& options, const Picture& watermark) {
    // With a per-mille zoom the mark's size is known, so emptiness, size and reach are checked at
    // that size. A fraction's size depends on each photo, so reach is checked with the largest
    // side any picture may have.
    if (options.sizeMode == SizeMode::PerMille) {
        const int32_t width = ZoomedSide(watermark.width(), options.zoom);
        const int32_t height = ZoomedSide(watermark.height(), options.zoom);
        // The zoom and the watermark's own sides go into the reason for both the empty and the
        // oversized failure.
        const std::initializer_list<int64_t> zoomed{options.zoom, watermark.width(), watermark.height()};
        if (width <= 0 || height <= 0) return Fail(EnglishText(MarkReason::ZoomBelowPixel, zoomed));
        if (Status size = CheckPictureSize(width, height); !size)
            return Fail(EnglishText(MarkReason::ZoomTooLarge, zoomed, size.reason()));
        if (Status reach = CheckMarkCanReachAPhoto(options, width, height); !reach) return reach;
    } else if (Status reach = CheckMarkCanReachAPhoto(options, kMaxPictureSide, kMaxPictureSide); !reach) {
        return reach;
    }
    // Resampling only averages, so a pixel that shows at some size shows at its own.
    if (!AnyPixelShows(watermark, {0, 0, watermark.width(), watermark.height()},
                       ObjectBlendWeight(options.transparency)))
        return Fail(EnglishText(MarkReason::NothingShows, {options.transparency}));
    return {};
}

Status CheckWatermarkShows(const CompositionCanvas& canvas, std::span<const int32_t> marks,
                           const CanvasRect& photo) {
    // No tiles at all means nothing reached the photo.
    if (marks.empty()) return Fail(EnglishText(MarkReason::NoTileReaches));
    Status first;
    for (int32_t mark : marks) {
        // Each id in `marks` must name an object on the canvas, as the found object is
        // dereferenced.
        Status shows = CheckWatermarkShows(*canvas.FindObject(mark), photo);
        // Stops at the first tile that shows; otherwise the front tile's failure is kept and
        // returned.
        if (shows) return shows;
        if (mark == marks.front()) first = shows;
    }
    return first;
}

Status CheckTileCount(const WatermarkLayout& layout, int32_t photoWidth, int32_t photoHeight, int32_t markWidth,
                      int32_t markHeight) {
    // A single mark lays one object, so there is nothing to count.
    if (!layout.tiled) return {};
    const int32_t width = ZoomedSide(markWidth, layout.zoom), height = ZoomedSide(markHeight, layout.zoom);
    if (width <= 0 || height <= 0) return {};
    // A 6000 x 4000 photo with a 20 x 10 mark and no gap gives (300 + 2) x (400 + 2) = 121404,
    // over kMaxTiles, so it is refused.
    if (TileCountBound(photoWidth, photoHeight, width, height, layout.gap) > kMaxTiles)
        return Fail(EnglishText(MarkReason::TooManyTiles, {kMaxTiles, width, height, photoWidth, photoHeight}));
    return {};
}

Status CheckWatermarkShows(const CanvasObject& watermark, const CanvasRect& photo) {
    // No rendered picture means the mark came out empty at its zoom.
    if (!watermark.rendered) return Fail(EnglishText(MarkReason::EmptyAtSize));
    const CanvasRect area{watermark.left, watermark.top, watermark.rendered->width(), watermark.rendered->height()};
    // Intersected in canvas coordinates first.
    CanvasRect covered = area.Intersect(photo);
    if (covered.empty())
        return Fail(EnglishText(MarkReason::OutsidePhoto,
                                {area.width, area.height, area.x, area.y, photo.width, photo.height}));
    // Shifts the covered part into the rendered picture's own coordinates. A mark at left -50 is
    // scanned from its column 50.
    covered.x -= area.x;
    covered.y -= area.y;
    if (!AnyPixelShows(*watermark.rendered, covered, ObjectBlendWeight(watermark.transparency)))
        return Fail(EnglishText(MarkReason::OnlyInvisiblePixels, {area.width, area.height}));
    return {};
}

Result<WatermarkLayout> LayWatermark(const MarkDocument& options, int32_t photoWidth, int32_t photoHeight,
                                     int32_t markWidth, int32_t markHeight) {
    // Every refusal in this function gives the same reason.
    const Failure empty = Fail(EnglishText(MarkReason::EmptyOrTooLargeAtSize));
    if (markWidth <= 0 || markHeight <= 0) return empty;
    WatermarkLayout layout;
    layout.transparency = options.transparency;
    switch (options.sizeMode) {
        case SizeMode::PerMille:
            layout.zoom = options.zoom;
            break;
        case SizeMode::WidthFraction:
            // A fraction of 0.25 on a 2000-wide photo with a 400-wide mark targets 500 pixels, so
            // the zoom is 1250.
            layout.zoom = ZoomFor(options.fraction * photoWidth, markWidth);
            break;
        case SizeMode::ShortSideFraction:
            // The mark's longer side is fitted to the photo's shorter one. A fraction of 0.2 on a
            // 3000 x 2000 photo with a 500 x 250 mark targets 400 pixels, so the zoom is 800.
            layout.zoom = ZoomFor(options.fraction * std::min(photoWidth, photoHeight), std::max(markWidth, markHeight));
            break;
    }
    const int32_t width = ZoomedSide(markWidth, layout.zoom);
    const int32_t height = ZoomedSide(markHeight, layout.zoom);
    if (width <= 0 || height <= 0 || !CheckPictureSize(width, height)) return empty;

    const int32_t shorter = std::min(photoWidth, photoHeight);
    layout.tiled = options.tile;
    // The gap is worked out for single marks too, from the shorter side like the margins.
    layout.gap = MarginPixels(options.gap, shorter);
    // A given point is the mark's or the pattern's corner as it stands; the anchor, margins and
    // offsets are not used.
    if (options.at) {
        layout.left = options.at->first;
        layout.top = options.at->second;
        return layout;
    }
    // The anchor's value is read as a grid three wide: the value modulo 3 picks the column and the
    // value divided by 3 picks the row. A value of 5 gives the end of the width and the middle of
    // the height.
    const int anchor = static_cast<int>(options.anchor);  // rows of three, top to bottom
    layout.left = AnchoredStart(photoWidth, width, MarginPixels(options.marginX, shorter),
                                MarginPixels(options.offsetX, shorter), anchor % 3);
    layout.top = AnchoredStart(photoHeight, height, MarginPixels(options.marginY, shorter),
                               MarginPixels(options.offsetY, shorter), anchor / 3);
    return layout;
}

Result<WatermarkLayout> PlaceWatermark(const MarkDocument& options, int32_t photoWidth, int32_t photoHeight,
                                       int32_t markWidth, int32_t markHeight) {
    Result<WatermarkLayout> layout = LayWatermark(options, photoWidth, photoHeight, markWidth, markHeight);
    // A pattern covers the photo from wherever its origin lies; only a single anchored
    // mark must fit.
    if (!layout || options.at || options.tile) return layout;
    const int32_t width = ZoomedSide(markWidth, layout->zoom);
    const int32_t height = ZoomedSide(markHeight, layout->zoom);
    // Sums are taken in 64 bits. Left 900 plus width 200 on a 1000-wide photo does not fit.
    if (layout->left < 0 || layout->top < 0 || int64_t{layout->left} + width > photoWidth ||
        int64_t{layout->top} + height > photoHeight)
        return Fail(EnglishText(MarkReason::DoesNotFit, {width, height, photoWidth, photoHeight}));
    return layout;
}

}  // namespace quorvane
