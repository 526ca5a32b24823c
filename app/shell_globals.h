#pragma once

#include <QWidget>
#include <string>

namespace quorvane {

struct MainWindow;

// The shell's globals, alive from program start to program end.
extern std::string currentVersion;     // the program's own version
extern QWidget* mainWindowHandle;      // the window the chrome draws and tracks
extern MainWindow* mainWindow;         // the loaded form, by which controls are addressed

}  // namespace quorvane
