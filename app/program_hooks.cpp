#include "program_hooks.h"

#include "main_window.h"
#include "shell_globals.h"

namespace quorvane {

void CreateProgramGlobals() {
    currentVersion.clear();
    mainWindowHandle = nullptr;
}

void OnMainWindowCreated() {
    currentVersion = "1.0";
    mainWindowHandle = mainWindow->window.get();
}

void ReleaseProgramGlobals() {
    mainWindowHandle = nullptr;
    currentVersion.clear();
}

}  // namespace quorvane
