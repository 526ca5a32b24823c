#include "last_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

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
    if (fileName.isEmpty()) return;
    UserSettings().setValue(kKey, QFileInfo(fileName).absolutePath());
}

}  // namespace quorvane
