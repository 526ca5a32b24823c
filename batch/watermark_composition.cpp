/*
 * Lays the photo and the watermark as objects on a composition canvas. The canvas is sized to the
 * output, and the photo goes on layer 1 at its place on the output. The watermark then becomes
 * either one layer-2 object or one object per tile from TilePositions. When the output is padded,
 * tiles cut by the photo's edge are replaced by cropped copies of the zoomed mark.
 */
#include "batch/watermark_composition.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "batch/tile_layout.h"
#include "canvas/object_template.h"
#include "canvas/zoomed_picture_cache.h"

namespace quorvane {
namespace {

// Copies `part`'s rows into a new picture of `part`'s size, at 4 bytes per pixel, one stride of
// the new picture per row. `part` must lie inside `picture`.
SharedPicture CropPicture(const Picture& picture, const CanvasRect& part) {
    std::shared_ptr<Picture> cropped = Picture::Allocate(part.width, part.height);
    for (int32_t y = 0; y < part.height; ++y)
        std::memcpy(cropped->row(y), picture.row(part.y + y) + size_t(part.x) * 4, cropped->stride());
    return cropped;
}

}  // namespace

std::vector<int32_t> ComposeWatermark(CompositionCanvas& canvas, const SharedPicture& photo,
                                      const SharedPicture& watermark, const WatermarkLayout& layout,
                                      std::optional<PhotoOnOutput> output) {
    // Without an output, the output is the photo itself, placed at (0, 0).
    const PhotoOnOutput on = output.value_or(PhotoOnOutput{photo->width(), photo->height(), 0, 0});
    canvas.SetWidth(CanvasOuterSide(on.width));
    canvas.SetHeight(CanvasOuterSide(on.height));

    // One template is reused: it carries the photo first, then is switched to the watermark with
    // its layer, zoom and transparency.
    ObjectTemplate source(photo);
    source.SetLayer(1);
    canvas.CreateObject(source, on.left, on.top, true);
    if (!watermark) return {};

    source.SetPicture(watermark);
    source.SetLayer(2);
    source.SetZoom(layout.zoom);
    source.SetTransparency(layout.transparency);
    // A mark placed far outside the photo (--at) stays outside rather than wrapping round.
    auto onOutput = [](int32_t offset, int32_t position) {
        // Summed in 64 bits and clamped. An offset of 10 and a position of INT32_MAX give
        // INT32_MAX instead of a wrapped negative place.
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{offset} + position, INT32_MIN, INT32_MAX));
    };
    if (!layout.tiled)
        return {canvas.CreateObject(source, onOutput(on.left, layout.left), onOutput(on.top, layout.top), true)};

    const int32_t width = ZoomedSide(watermark->width(), layout.zoom);
    const int32_t height = ZoomedSide(watermark->height(), layout.zoom);
    // A mark zoomed below a pixel lays no tiles and returns no ids.
    if (width <= 0 || height <= 0) return {};
    const std::vector<TilePosition> tiles =
        TilePositions(photo->width(), photo->height(), width, height, layout.gap, layout.left, layout.top);
    // The drawing area clips tiles at the photo's edges, unless the output is larger
    // than the photo: then the tiles across its edges are cut to it, so that none
    // reaches into the padding.
    const bool padded = on.width != photo->width() || on.height != photo->height();
    // Holds the zoomed mark, so every cut tile crops from the same zoomed picture.
    ZoomedPictureCache zoomed;
    const CanvasRect photoArea{0, 0, photo->width(), photo->height()};
    std::vector<int32_t> ids;
    ids.reserve(tiles.size());
    for (const TilePosition& tile : tiles) {
        const CanvasRect area{tile.x, tile.y, width, height};
        const CanvasRect kept = area.Intersect(photoArea);
        // Whole tiles share the template's own picture, and so does every tile when the output is
        // not padded.
        if (!padded || kept == area) {
            ids.push_back(canvas.CreateObject(source, on.left + tile.x, on.top + tile.y, true));
            continue;
        }
        // Crops from the tile's own corner. A tile at x = -30 whose kept part starts at 0 is
        // cropped from column 30 of the zoomed mark.
        ObjectTemplate cut(CropPicture(*zoomed.Zoom(watermark, layout.zoom, layout.zoom),
                                       {kept.x - tile.x, kept.y - tile.y, kept.width, kept.height}));
        cut.SetLayer(2);
        cut.SetTransparency(layout.transparency);
        ids.push_back(canvas.CreateObject(cut, on.left + kept.x, on.top + kept.y, true));
    }
    return ids;
}

}  // namespace quorvane
