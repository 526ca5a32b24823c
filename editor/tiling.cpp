#include "editor/tiling.h"

#include <algorithm>

#include "batch/tile_layout.h"
#include "batch/watermark_placement.h"
#include "editor/mark_settings.h"

namespace quorvane {

bool IsWatermarkObject(const EditorState& state, int32_t objectId) {
    if (objectId <= 0) return false;
    return objectId == state.watermarkObjectId ||
           std::find(state.tileObjectIds.begin(), state.tileObjectIds.end(), objectId) != state.tileObjectIds.end();
}

void LayTiles(EditorContext& editor) {
    EditorState& state = editor.state;
    CompositionCanvas& canvas = editor.canvas;
    canvas.RemoveObjects(state.tileObjectIds);
    state.tileObjectIds.clear();

    const CanvasObject* mark = canvas.FindObject(state.watermarkObjectId);
    const int32_t photoWidth = canvas.GetObjectWidth(state.pictureObjectId);
    const int32_t photoHeight = canvas.GetObjectHeight(state.pictureObjectId);
    if (!state.document.tile || mark == nullptr || mark->rendered == nullptr || photoWidth <= 0 || photoHeight <= 0) return;
    // Copied out: the mark's entry moves as the canvas's list grows.
    const int32_t originX = mark->left, originY = mark->top;
    const int32_t transparency = mark->transparency;
    const int32_t markWidth = mark->rendered->width(), markHeight = mark->rendered->height();
    // Past the batch's limit a drag would lay tens of thousands of objects at every step:
    // the mark stands alone until it is made larger or spaced wider. (No message: the
    // size slider passes through such sizes on its way.)
    const WatermarkLayout layout{originX, originY, mark->zoomX, transparency, true, state.tileGap};
    if (!CheckTileCount(layout, photoWidth, photoHeight, mark->picture->width(), mark->picture->height())) return;
    ObjectTemplate tile(mark->picture);
    tile.SetZoom(mark->zoomX);
    tile.SetLayer(mark->layer);
    const std::vector<TilePosition> places =
        TilePositions(photoWidth, photoHeight, markWidth, markHeight, state.tileGap, originX, originY);
    state.tileObjectIds.reserve(places.size());
    for (const TilePosition& place : places) {
        if (place.x == originX && place.y == originY) continue;
        const int32_t id = canvas.CreateObject(tile, place.x, place.y, true);
        canvas.SetObjectTransparency(id, transparency);
        state.tileObjectIds.push_back(id);
    }
}

void OnTilingChanged(EditorContext& editor, bool tiled, int32_t gap) {
    editor.state.document.tile = tiled;
    editor.state.tileGap = gap;
    editor.state.document.gap = Margin{gap, 0};
    LayTiles(editor);
    RecordMarkPlace(editor);
}

}  // namespace quorvane
