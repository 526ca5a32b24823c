#include "file_dialog.h"

#include <QFileDialog>

#include "last_folder.h"

namespace quorvane {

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

QString FileDialogObject::StartFolder() const { return fileName.isEmpty() ? LastFolder() : QString(); }

bool FileDialogObject::Open() {
    if (answerHook) {
        std::optional<QString> answer = answerHook(*this);
        if (!answer) return false;
        fileName = *answer;
        RememberFolderOf(fileName);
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
    // A name chosen earlier in this run pre-fills the dialog in its own folder; before
    // that, the dialog opens where the user chose a file last, in this run or before.
    if (!fileName.isEmpty()) {
        dialog.selectFile(fileName);
    } else if (const QString folder = StartFolder(); !folder.isEmpty()) {
        dialog.setDirectory(folder);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().front();
    RememberFolderOf(fileName);
    return true;
}

}  // namespace quorvane
