#pragma once

#include <QString>
#include <functional>

namespace quorvane {

// A modal message with one OK button and no owner window.
void ShowMessageBox(const QString& text, const QString& caption);

// Lets tests take the messages instead of a person; an empty function removes it.
using MessageBoxHook = std::function<void(const QString& text, const QString& caption)>;
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace quorvane
