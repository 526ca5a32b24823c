#pragma once

#include <cstdint>

#include "editor/editor_context.h"

namespace quorvane {

// Replaces the watermark object with a new one made from the watermark picture at
// (left, top), with the transparency of 滑块条1, on layer 2.
void RecreateWatermark(EditorContext& editor, int32_t left, int32_t top);
// Sizes the canvas to the product picture plus its border and decides whether the
// view needs the scroll bar.
void FitCanvasToPicture(EditorContext& editor);

// 滑块条1 moved.
void OnOpacityChanged(EditorContext& editor);
// 滑块条2 moved: zooms the watermark and scales its position about the canvas origin.
void OnSizeChanged(EditorContext& editor);
// 横向滚动条1 moved: slides the canvas sideways inside the view.
void OnScrollChanged(EditorContext& editor);

}  // namespace quorvane
