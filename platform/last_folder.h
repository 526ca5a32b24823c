#pragma once

#include <QString>

namespace quorvane {

// The folder of the file chosen last in a file dialog, kept in the user's settings so
// that the next run's dialogs open there too.
QString LastFolder();
void RememberFolderOf(const QString& fileName);

}  // namespace quorvane
