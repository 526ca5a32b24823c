#include "editor/mark_settings.h"

#include <algorithm>
#include <cmath>

#include "batch/relative_placement.h"
#include "batch/watermark_placement.h"
#include "editor/editor_texts.h"
#include "editor/loading.h"
#include "editor/sizing.h"
#include "editor/tiling.h"
#include "editor/turning.h"

namespace quorvane {

namespace {

bool PhotoShown(const EditorContext& editor, int32_t& width, int32_t& height) {
    width = editor.canvas.GetObjectWidth(editor.state.pictureObjectId);
    height = editor.canvas.GetObjectHeight(editor.state.pictureObjectId);
    return width > 0 && height > 0;
}

}  // namespace

WatermarkLayout MarkLayout(const EditorContext& editor) {
    const CanvasObject* mark = editor.canvas.FindObject(editor.state.watermarkObjectId);
    WatermarkLayout layout;
    layout.left = mark ? mark->left : editor.state.watermarkLeft;
    layout.top = mark ? mark->top : editor.state.watermarkTop;
    layout.zoom = editor.state.markZoom;
    layout.transparency = editor.state.markTransparency;
    layout.tiled = editor.state.tiled;
    layout.gap = editor.state.tileGap;
    return layout;
}

BatchOptions WindowSettings(const EditorContext& editor) {
    BatchOptions settings = editor.exportSettings;
    settings.watermark = editor.watermarkFile;
    settings.textMark = editor.watermarkText;
    settings.transparency = editor.state.markTransparency;
    settings.angle = editor.state.markAngle;
    settings.tile = editor.state.tiled;
    settings.gap = Margin{editor.state.tileGap, 0};
    const int32_t mark = editor.state.watermarkObjectId;
    const CanvasObject* shownMark = editor.canvas.FindObject(mark);
    int32_t photoWidth = 0, photoHeight = 0;
    if (PhotoShown(editor, photoWidth, photoHeight) && shownMark != nullptr) {
        const CanvasRect markArea{shownMark->left, shownMark->top, editor.canvas.GetObjectWidth(mark),
                                  editor.canvas.GetObjectHeight(mark)};
        ApplyPlacement(CarryPlacement(photoWidth, photoHeight, markArea), settings);
        // The gap follows the photo's size as the mark does.
        if (editor.state.tileGap > 0)
            settings.gap = Margin{0, editor.state.tileGap * 100.0 / std::min(photoWidth, photoHeight)};
    }
    return settings;
}

bool PlaceMarkOnPhoto(EditorContext& editor, const BatchOptions& settings) {
    EditorState& state = editor.state;
    // The mark's own look first, with or without a photo: the size and place are the
    // turned mark's. A mark that cannot be turned so far is reported and keeps its angle.
    const auto degrees = static_cast<int32_t>(std::lround(settings.angle));
    if (degrees != state.markAngle) SetWatermarkPicture(editor, editor.watermarkPicture, degrees);
    SetMarkTransparency(editor, settings.transparency);
    state.tiled = settings.tile;
    const bool markShown = editor.canvas.FindObject(state.watermarkObjectId) != nullptr;
    int32_t photoWidth = 0, photoHeight = 0;
    const SharedPicture& mark = ShownWatermarkPicture(editor);
    const bool photoShown = PhotoShown(editor, photoWidth, photoHeight);
    Result<WatermarkLayout> layout = Fail("no photo");
    if (mark && photoShown)
        layout = LayWatermark(settings, photoWidth, photoHeight, mark->width(), mark->height());
    if (!layout) {
        // No photo to take the place and size from, or a size at which the mark would come
        // out empty or too large: the mark keeps its size and centre, turned as asked.
        if (settings.gap.percent <= 0) state.tileGap = settings.gap.pixels;
        if (markShown) RemakeWatermarkAboutCentre(editor);
        editor.controls.ShowMarkSettings(state.markAngle, state.tiled, state.tileGap);
        return photoShown;
    }
    state.markZoom = layout->zoom;
    editor.controls.SetSizeSliderPosition(layout->zoom);
    state.tileGap = layout->gap;
    RecreateWatermark(editor, layout->left, layout->top);
    RememberWatermarkCentre(editor);
    LayTiles(editor);
    editor.controls.ShowMarkSettings(state.markAngle, state.tiled, state.tileGap);
    return true;
}

void ApplyMarkSettings(EditorContext& editor, BatchOptions settings, const TextMarkDrawer& drawText) {
    if (!settings.textMark.text.empty()) {
        if (settings.textMark != editor.watermarkText) {
            Result<SharedPicture> drawn = drawText(settings.textMark);
            if (drawn)
                UseTextMark(editor, std::move(drawn).value(), settings.textMark);
            else
                editor.controls.ShowMessage(drawn.reason(), std::string(kErrorCaption));
        }
    } else if (!settings.watermark.empty() && settings.watermark != editor.watermarkFile) {
        LoadWatermark(editor, settings.watermark);
    }
    // After the mark's load, which runs first: the size and place are worked out for it.
    editor.controls.RunOffWindowThread([] {}, [&editor, settings = std::move(settings)] {
        if (PlaceMarkOnPhoto(editor, settings))
            editor.pendingPlacement.reset();
        else
            editor.pendingPlacement = settings;
    });
}

}  // namespace quorvane
