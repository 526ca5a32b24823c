/*
 * Draws text marks for the dialog and hands a confirmed one to the editor.
 */
#include "text_mark_source.h"

#include "text/text_mark.h"
#include "text_mark_dialog.h"
#include "editor/loading.h"
#include "editor/reason_texts.h"

namespace quorvane {

Result<SharedPicture> DrawTextMark(const TextMarkStyle& style) {
    Result<SharedPicture> drawn = RenderTextMark(style);
    // Only a refusal's reason is translated; a drawn picture passes through as it is.
    if (!drawn) return Fail(ReasonInWindowLanguage(drawn.reason()));
    return drawn;
}

void TextMarkSource::Ask(EditorContext& editor) {
    std::optional<TextMark> mark =
        AskForTextMark(dialogParent_, MarkFontFamilies(), TextMarkToOffer(editor, style_), DrawTextMark);
    // On cancel, the kept style and the watermark stay as they were.
    if (!mark) return;
    style_ = mark->style;
    UseTextMark(editor, std::move(mark->picture), mark->style);
}

}  // namespace quorvane
