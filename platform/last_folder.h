#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace quorvane {

// The folder of the file chosen last in a file dialog, kept in the user's settings so
// that the next run's dialogs open there too.
QString LastFolder();
void RememberFolderOf(const QString& fileName);

// Dialogs that start in the last folder: photos matching `pictureFilter` (remembering
// their folder), or one folder. Empty when the user cancels.
QStringList ChoosePhotoFiles(QWidget* parent, const QString& caption, const QString& pictureFilter);
QStringList ChoosePhotoFolder(QWidget* parent, const QString& caption);

}  // namespace quorvane
