#pragma once

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "update_check.h"

namespace quorvane {

struct MainWindow;

// The shell's globals, alive from program start to program end. The drawing layer needs
// no start-up token on Qt, and the window procedure the chrome replaced is kept by the
// chrome itself.
struct ShellState {
    std::string currentVersion;         // the program's own version
    QWidget* mainWindowHandle = nullptr;  // the window the chrome draws and tracks
    std::vector<uint8_t> skinData;      // our copy of the embedded skin, handed to the skin engine
    UpdateState update;                 // what the update check keeps (the download address)
};

extern ShellState shell;
extern MainWindow* mainWindow;  // the loaded form, by which controls are addressed

}  // namespace quorvane
