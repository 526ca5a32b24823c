#include "message_box.h"

#include <QMessageBox>

namespace quorvane {

namespace {

MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

QuestionBoxHook& QuestionHook() {
    static QuestionBoxHook hook;
    return hook;
}

// Runs one modal box. Its texts carry file names and values from web pages, so they are
// shown as written: markup in them is never drawn. No icon, as the program's boxes have
// none.
QMessageBox::StandardButton RunModalBox(const QString& text, const QString& caption,
                                        QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, buttons);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) { Hook() = std::move(hook); }

void ShowMessageBox(const QString& text, const QString& caption) {
    if (Hook()) {
        Hook()(text, caption);
        return;
    }
    RunModalBox(text, caption, QMessageBox::Ok);
}

void SetQuestionBoxHook(QuestionBoxHook hook) { QuestionHook() = std::move(hook); }

bool AskYesNoBox(const QString& text, const QString& caption) {
    if (QuestionHook()) return QuestionHook()(text, caption);
    return RunModalBox(text, caption, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace quorvane
