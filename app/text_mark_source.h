#pragma once

#include <QWidget>

#include "batch/text_mark_style.h"
#include "editor/editor_context.h"

namespace quorvane {

// 文字水印…: asks for a text mark and makes the drawn text the watermark, as a loaded
// picture would be. The settings last confirmed are offered again next time.
class TextMarkSource {
public:
    explicit TextMarkSource(QWidget* dialogParent) : dialogParent_(dialogParent) {}
    void Ask(EditorContext& editor);

private:
    QWidget* dialogParent_;
    TextMarkStyle style_;
};

}  // namespace quorvane
