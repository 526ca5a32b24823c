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

// Shows the document's angle, tiling and gap in their boxes.
void ShowMarkSettings(EditorContext& editor) {
    const EditorState& state = editor.state;
    editor.controls.ShowMarkSettings(editor.turnedDegrees, state.document.tile, state.tileGap);
}

}  // namespace

WatermarkLayout MarkLayout(const EditorContext& editor) {
    const CanvasObject* mark = editor.canvas.FindObject(editor.state.watermarkObjectId);
    WatermarkLayout layout;
    layout.left = mark ? mark->left : editor.state.watermarkLeft;
    layout.top = mark ? mark->top : editor.state.watermarkTop;
    layout.zoom = editor.state.markZoom;
    layout.transparency = editor.state.document.transparency;
    layout.tiled = editor.state.document.tile;
    layout.gap = editor.state.tileGap;
    return layout;
}

void RecordMarkPlace(EditorContext& editor) {
    EditorState& state = editor.state;
    const int32_t mark = state.watermarkObjectId;
    const CanvasObject* shownMark = editor.canvas.FindObject(mark);
    int32_t photoWidth = 0, photoHeight = 0;
    if (!PhotoShown(editor, photoWidth, photoHeight) || shownMark == nullptr) return;
    const CanvasRect markArea{shownMark->left, shownMark->top, editor.canvas.GetObjectWidth(mark),
                              editor.canvas.GetObjectHeight(mark)};
    MarkDocument& document = state.document;
    const double shorter = std::min(photoWidth, photoHeight);
    // A pattern keeps its tiles where they are, not its origin, which often hangs over an
    // edge.
    ApplyPlacement(document.tile ? CarryPattern(photoWidth, photoHeight, markArea, state.tileGap)
                                 : CarryPlacement(photoWidth, photoHeight, markArea),
                   document);
    // The size from the zoom shown rather than the mark's pixels, which are rounded: laid
    // again on this photo it comes back at the very same zoom.
    if (const SharedPicture& picture = ShownWatermarkPicture(editor))
        document.fraction = std::max(picture->width(), picture->height()) * (state.markZoom / 1000.0) / shorter;
    // The gap follows the photo's size as the mark does; it is the pattern's, kept while
    // tiling is on.
    document.gap = document.tile && state.tileGap > 0 ? Margin{0, state.tileGap * 100.0 / shorter} : Margin{};
    editor.placementPending = false;
}

BatchOptions WindowSettings(const EditorContext& editor) {
    BatchOptions settings;
    static_cast<MarkDocument&>(settings) = editor.state.document;
    return settings;
}

bool PlaceMarkOnPhoto(EditorContext& editor, const MarkDocument& settings) {
    EditorState& state = editor.state;
    MarkDocument& document = state.document;
    const std::string watermark = document.watermark;
    const TextMarkStyle textMark = document.textMark;
    document = settings;
    document.watermark = watermark;
    document.textMark = textMark;
    // The mark's own look first, with or without a photo: the size and place are the
    // turned mark's. A mark that cannot be turned so far is reported and keeps its angle.
    const auto degrees = static_cast<int32_t>(std::lround(document.angle));
    if (degrees != editor.turnedDegrees && !SetWatermarkPicture(editor, editor.watermarkPicture, degrees))
        document.angle = editor.turnedDegrees;
    SetMarkTransparency(editor, document.transparency);
    const bool markShown = editor.canvas.FindObject(state.watermarkObjectId) != nullptr;
    int32_t photoWidth = 0, photoHeight = 0;
    const SharedPicture& mark = ShownWatermarkPicture(editor);
    const bool photoShown = PhotoShown(editor, photoWidth, photoHeight);
    Result<WatermarkLayout> layout = Fail("no photo");
    if (mark && photoShown) layout = LayWatermark(document, photoWidth, photoHeight, mark->width(), mark->height());
    if (!layout) {
        // No photo to take the place and size from, or a size at which the mark would come
        // out empty or too large: the mark keeps its size and centre, turned as asked.
        if (document.tile && document.gap.percent <= 0) state.tileGap = document.gap.pixels;
        if (markShown) RemakeWatermarkAboutCentre(editor);
        ShowMarkSettings(editor);
        return photoShown;
    }
    state.markZoom = layout->zoom;
    editor.controls.SetSizeSliderPosition(layout->zoom);
    // An untiled document has no gap of its own (a preset or the last settings keep none):
    // the 间距 box keeps the gap it showed, ready for when tiling is switched on.
    if (document.tile) state.tileGap = layout->gap;
    RecreateWatermark(editor, layout->left, layout->top);
    RememberWatermarkCentre(editor);
    LayTiles(editor);
    ShowMarkSettings(editor);
    editor.placementPending = false;
    return true;
}

void ApplyMarkSettings(EditorContext& editor, MarkDocument settings, const TextMarkDrawer& drawText) {
    MarkDocument& document = editor.state.document;
    if (!settings.textMark.text.empty()) {
        if (settings.textMark != document.textMark) {
            Result<SharedPicture> drawn = drawText(settings.textMark);
            if (drawn)
                UseTextMark(editor, std::move(drawn).value(), settings.textMark);
            else
                editor.controls.ShowMessage(drawn.reason(), std::string(kErrorCaption));
        }
    } else if (!settings.watermark.empty() && settings.watermark != document.watermark) {
        LoadWatermark(editor, settings.watermark);
    }
    // The export settings hold at once: a dialog shows them before the mark is laid.
    {
        MarkDocument given = settings;
        given.watermark = document.watermark;
        given.textMark = document.textMark;
        document = std::move(given);
    }
    // After the mark's load, which runs first: the size and place are worked out for it.
    editor.controls.RunOffWindowThread([] {}, [&editor, settings = std::move(settings)] {
        editor.placementPending = !PlaceMarkOnPhoto(editor, settings);
    });
}

}  // namespace quorvane
