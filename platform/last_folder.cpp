/*
 * Keeps the folder of the last chosen file in the user's QSettings under one key, and opens Qt's
 * own file dialogs that start there: one for several existing photos, one for a single folder.
 * Each call builds its own QSettings with the same organisation and application names, so all
 * these functions share the stored value.
 */
#include "last_folder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

#include "file_dialog.h"

namespace quorvane {

namespace {

const QString kKey = QStringLiteral("fileDialog/lastFolder");

QSettings UserSettings() { return QSettings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane")); }

}  // namespace

QString LastFolder() {
    const QString folder = UserSettings().value(kKey).toString();
    // A folder removed since is no place to start from.
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

void RememberFolderOf(const QString& fileName) {
    // An empty name has no folder; the stored one stays as it was.
    if (fileName.isEmpty()) return;
    UserSettings().setValue(kKey, QFileInfo(fileName).absolutePath());
}

QStringList ChoosePhotoFiles(QWidget* parent, const QString& caption, const QString& pictureFilter) {
    QFileDialog dialog(parent, caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(FileDialogObject::NameFilters(pictureFilter));
    if (const QString folder = LastFolder(); !folder.isEmpty()) dialog.setDirectory(folder);
    // A cancel or an empty choice returns an empty list and leaves the remembered folder
    // unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // Only the first file's folder is remembered; in this mode all chosen files come from the one
    // folder the dialog shows.
    RememberFolderOf(dialog.selectedFiles().front());
    return dialog.selectedFiles();
}

QStringList ChoosePhotoFolder(QWidget* parent, const QString& caption) {
    QFileDialog dialog(parent, caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (const QString folder = LastFolder(); !folder.isEmpty()) dialog.setDirectory(folder);
    // A folder choice is returned as it is and does not move the remembered folder; only file
    // choices do.
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

}  // namespace quorvane
