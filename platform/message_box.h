#pragma once

#include <QString>
#include <functional>

namespace quorvane {

// A modal message with one OK button and no owner window. Every box shows its text as
// plain text, whatever markup it holds.
void ShowMessageBox(const QString& text, const QString& caption);

// Lets tests take the messages instead of a person; an empty function removes it.
using MessageBoxHook = std::function<void(const QString& text, const QString& caption)>;
void SetMessageBoxHook(MessageBoxHook hook);

// A modal question with Yes and No, no icon and no owner window; true for Yes.
[[nodiscard]] bool AskYesNoBox(const QString& text, const QString& caption);

// Lets tests answer the questions instead of a person; an empty function removes it.
using QuestionBoxHook = std::function<bool(const QString& text, const QString& caption)>;
void SetQuestionBoxHook(QuestionBoxHook hook);

}  // namespace quorvane
