#include "editor/mark_settings.h"

#include <algorithm>
#include <cmath>

#include "batch/relative_placement.h"
#include "batch/watermark_placement.h"
#include "editor/sizing.h"
#include "editor/tiling.h"
#include "editor/turning.h"

namespace quorvane {

WatermarkLayout MarkLayout(const EditorContext& editor) {
    const CanvasObject* mark = editor.canvas.FindObject(editor.state.watermarkObjectId);
    WatermarkLayout layout;
    layout.left = mark ? mark->left : editor.state.watermarkLeft;
    layout.top = mark ? mark->top : editor.state.watermarkTop;
    layout.zoom = editor.controls.SizeSliderPosition();
    layout.transparency = editor.controls.OpacitySliderPosition();
    layout.tiled = editor.state.tiled;
    layout.gap = editor.state.tileGap;
    return layout;
}

BatchOptions WindowSettings(const EditorContext& editor) {
    BatchOptions settings = editor.exportSettings;
    settings.watermark = editor.watermarkFile;
    settings.textMark = editor.watermarkText;
    settings.transparency = editor.controls.OpacitySliderPosition();
    settings.angle = editor.state.markAngle;
    settings.tile = editor.state.tiled;
    settings.gap = Margin{editor.state.tileGap, 0};
    const int32_t photo = editor.state.pictureObjectId;
    const int32_t mark = editor.state.watermarkObjectId;
    const CanvasObject* shownMark = editor.canvas.FindObject(mark);
    if (editor.canvas.FindObject(photo) != nullptr && shownMark != nullptr) {
        const CanvasRect markArea{shownMark->left, shownMark->top, editor.canvas.GetObjectWidth(mark),
                                  editor.canvas.GetObjectHeight(mark)};
        ApplyPlacement(CarryPlacement(editor.canvas.GetObjectWidth(photo), editor.canvas.GetObjectHeight(photo), markArea),
                       settings);
    }
    return settings;
}

void SetMarkTransparency(EditorContext& editor, int32_t transparency) {
    editor.controls.SetOpacitySliderPosition(transparency);
    OnOpacityChanged(editor);
}

bool PlaceMarkOnPhoto(EditorContext& editor, const BatchOptions& settings) {
    const int32_t photoWidth = editor.canvas.GetObjectWidth(editor.state.pictureObjectId);
    const int32_t photoHeight = editor.canvas.GetObjectHeight(editor.state.pictureObjectId);
    if (photoWidth <= 0 || photoHeight <= 0) return false;
    // The angle first: the size and place are the turned mark's. A mark that cannot be
    // turned so far is reported and keeps its angle.
    const auto degrees = static_cast<int32_t>(std::lround(settings.angle));
    if (degrees != editor.state.markAngle) SetWatermarkPicture(editor, editor.watermarkPicture, degrees);
    const SharedPicture& mark = ShownWatermarkPicture(editor);
    if (!mark) return true;
    // The size first, at a point where nothing is cut off: the slider cannot show a
    // larger or smaller zoom, and the mark takes its anchor at the zoom it can show.
    BatchOptions sized = settings;
    sized.at = settings.at.value_or(std::pair{0, 0});
    const Result<WatermarkLayout> size = PlaceWatermark(sized, photoWidth, photoHeight, mark->width(), mark->height());
    // A mark that would not show, or not fit: the user's own is left as it is.
    if (!size) return true;
    BatchOptions shown = settings;
    shown.sizeMode = SizeMode::PerMille;
    shown.zoom = std::clamp(size->zoom, kSizeSliderMinimum, kSizeSliderMaximum);
    Result<WatermarkLayout> layout = PlaceWatermark(shown, photoWidth, photoHeight, mark->width(), mark->height());
    if (!layout) return true;
    editor.controls.SetSizeSliderPosition(layout->zoom);
    editor.objectTemplate.SetZoom(layout->zoom);
    editor.state.watermarkLeft = layout->left;
    editor.state.watermarkTop = layout->top;
    RecreateWatermark(editor, layout->left, layout->top);
    RememberWatermarkCentre(editor);
    editor.state.tiled = layout->tiled;
    editor.state.tileGap = layout->gap;
    LayTiles(editor);
    return true;
}

}  // namespace quorvane
