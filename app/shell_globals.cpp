#include "shell_globals.h"

namespace quorvane {

std::string currentVersion;
QWidget* mainWindowHandle = nullptr;
MainWindow* mainWindow = nullptr;

}  // namespace quorvane
