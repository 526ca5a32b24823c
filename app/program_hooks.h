#pragma once

#include "main_window.h"
#include "program_state.h"

namespace quorvane {

// Before any window exists.
void CreateProgramGlobals(ProgramState& program);
// When `mainWindow` and all its controls exist, before the message loop starts.
void OnMainWindowCreated(ProgramState& program, MainWindow& mainWindow);
// Once, when the program ends, however it ends.
void ReleaseProgramGlobals(ProgramState& program);

}  // namespace quorvane
