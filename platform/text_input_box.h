#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace quorvane {

// A modal question for one line of text over `owner`, with OK and Cancel; the text
// typed, or nothing for a cancel.
[[nodiscard]] std::optional<QString> AskTextBox(QWidget* owner, const QString& text, const QString& caption,
                                                const QString& start = {});

// Lets tests answer instead of a person; an empty function removes it.
using TextInputHook = std::function<std::optional<QString>(const QString& text, const QString& caption)>;
void SetTextInputHook(TextInputHook hook);

}  // namespace quorvane
