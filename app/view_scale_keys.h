#pragma once

#include <QWidget>

#include "canvas_widget.h"

namespace quorvane {

// Keys that switch the canvas's display scale while `page` is shown: Ctrl+0 or F fit
// the whole photo into the view, Ctrl+1 or 1 show it at actual size.
void BindViewScaleKeys(QWidget* page, CanvasWidget* canvas);

}  // namespace quorvane
