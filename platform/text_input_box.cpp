/*
 * Asks for one line of text in a modal dialog. When a hook is set, the hook answers instead and no
 * dialog appears.
 */
#include "text_input_box.h"

#include <QInputDialog>

namespace quorvane {

namespace {

TextInputHook& Hook() {
    static TextInputHook hook;
    return hook;
}

}  // namespace

void SetTextInputHook(TextInputHook hook) { Hook() = std::move(hook); }

std::optional<QString> AskTextBox(QWidget* owner, const QString& text, const QString& caption, const QString& start) {
    // A set hook answers alone. It never gets the owner or the start text, and its empty optional
    // stands for a cancel.
    if (Hook()) return Hook()(text, caption);
    QInputDialog dialog(owner);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(text);
    dialog.setTextValue(start);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

}  // namespace quorvane
