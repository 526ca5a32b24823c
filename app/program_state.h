#pragma once

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "chrome.h"
#include "update_check.h"

namespace quorvane {

// The shell's state, alive from program start to program end. The drawing layer needs
// no start-up token on Qt, and the window procedure the chrome replaced is kept by the
// chrome itself.
struct ShellState {
    std::string currentVersion;         // the program's own version
    QWidget* mainWindowHandle = nullptr;  // the window the chrome draws and tracks
    std::vector<uint8_t> skinData;      // our copy of the embedded skin, handed to the skin engine
    UpdateState update;                 // what the update check keeps (the download address)
};

// What the program keeps from its start to its end: the shell's state and the chrome of
// MainWindow, which exists before the window does. The start-up hooks work on it.
struct ProgramState {
    ShellState shell;
    Chrome chrome;
};

}  // namespace quorvane
