#pragma once

#include <QWidget>

#include "batch/text_mark_style.h"
#include "editor/editor_context.h"

namespace quorvane {

// `style`'s text drawn as a mark; a refusal says why in the window's language.
Result<SharedPicture> DrawTextMark(const TextMarkStyle& style);

// 文字水印…: asks for a text mark and makes the drawn text the watermark, as a loaded
// picture would be. The text of the mark shown, or else the one last confirmed, is
// offered.
class TextMarkSource {
public:
    explicit TextMarkSource(QWidget* dialogParent) : dialogParent_(dialogParent) {}
    void Ask(EditorContext& editor);

private:
    QWidget* dialogParent_;
    TextMarkStyle style_;
};

}  // namespace quorvane
