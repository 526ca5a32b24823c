#pragma once

#include <cstdint>

#include "editor/editor_context.h"

namespace quorvane {

// Where the page places the canvas (its outer left, in page pixels) while 横向滚动条1
// stands at its minimum: its border on the view's frame, its first column just inside.
inline constexpr int32_t kCanvasHomeLeft = 3;
inline constexpr int32_t kScrollBarMinimum = 1;
// The size slider's range, in per mille, once a photo is loaded.
inline constexpr int32_t kSizeSliderMinimum = 1;
inline constexpr int32_t kSizeSliderMaximum = 1000;

// Replaces the watermark object with a new one made from the watermark picture at
// (left, top), at the mark's size and transparency, on layer 2; the mark's place is
// then (left, top).
void RecreateWatermark(EditorContext& editor, int32_t left, int32_t top);
// Makes the watermark again from the watermark picture as it is now turned, at the
// mark's size, with its centre where a load or a drag last put it; the pattern follows.
void RemakeWatermarkAboutCentre(EditorContext& editor);
// Notes where the watermark now is, for resizes to keep it there: after a load or a
// drag put it somewhere new.
void RememberWatermarkCentre(EditorContext& editor);
// Sizes the canvas to the product picture plus its border and decides whether the
// view needs the scroll bar.
void FitCanvasToPicture(EditorContext& editor);
// The scroll bar for the view's width now: enabled, with a range that reaches the
// picture's last column, when the picture is wider than the view; otherwise disabled,
// with the canvas back at its home place.
void FitScrollBarToView(EditorContext& editor);
// The view now shows another number of columns (it was resized, or its vertical bar
// came or went): the scroll bar follows for the picture on show. Before any picture
// the bar keeps its start settings.
void OnViewWidthChanged(EditorContext& editor);

// The mark's transparency: every tile of the pattern takes it, and 滑块条1 shows it as
// far as its range reaches.
void SetMarkTransparency(EditorContext& editor, int32_t transparency);
// 滑块条1 moved: the mark takes its transparency.
void OnOpacityChanged(EditorContext& editor);
// 滑块条2 moved: the mark takes its size, zoomed about its centre, and the pattern with it.
void OnSizeChanged(EditorContext& editor);
// 横向滚动条1 moved: slides the canvas sideways inside the view, one column a step.
void OnScrollChanged(EditorContext& editor);

}  // namespace quorvane
