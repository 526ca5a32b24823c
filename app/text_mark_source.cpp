#include "text_mark_source.h"

#include "text/text_mark.h"
#include "text_mark_dialog.h"
#include "editor/loading.h"
#include "editor/reason_texts.h"

namespace quorvane {

void TextMarkSource::Ask(EditorContext& editor) {
    const auto render = [](const TextMarkStyle& style) -> Result<SharedPicture> {
        Result<SharedPicture> drawn = RenderTextMark(style);
        if (!drawn) return Fail(ReasonInWindowLanguage(drawn.reason()));
        return drawn;
    };
    std::optional<TextMark> mark = AskForTextMark(dialogParent_, MarkFontFamilies(), style_, render);
    if (!mark) return;
    style_ = mark->style;
    // The mark no longer comes from a file.
    if (UseWatermarkPicture(editor, std::move(mark->picture))) editor.watermarkFile.clear();
}

}  // namespace quorvane
