#include "file_dialog.h"

#include <QFileDialog>

namespace quorvane {

namespace {

FileDialogObject::AnswerHook& Hook() {
    static FileDialogObject::AnswerHook hook;
    return hook;
}

}  // namespace

void FileDialogObject::SetAnswerHook(AnswerHook hook) { Hook() = std::move(hook); }

QStringList FileDialogObject::NameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

bool FileDialogObject::Open() {
    if (Hook()) {
        std::optional<QString> answer = Hook()(*this);
        if (!answer) return false;
        fileName = *answer;
        return true;
    }
    // Qt's own dialog rather than the desktop's: it behaves the same everywhere and can
    // be driven by input tools.
    QFileDialog dialog(owner_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(type == Type::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(type == Type::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = NameFilters(filter);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty()) dialog.selectNameFilter(filters.front());
    if (!fileName.isEmpty()) dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().front();
    return true;
}

}  // namespace quorvane
