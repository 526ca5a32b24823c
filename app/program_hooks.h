#pragma once

namespace quorvane {

// Before any window exists.
void CreateProgramGlobals();
// When MainWindow and all its controls exist, before the message loop starts.
void OnMainWindowCreated();
// Once, when the program ends, however it ends.
void ReleaseProgramGlobals();

}  // namespace quorvane
