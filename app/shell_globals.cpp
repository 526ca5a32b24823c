/*
 * Defines the shell's state and the loaded form's pointer, which is null until set.
 */
#include "shell_globals.h"

namespace quorvane {

ShellState shell;
MainWindow* mainWindow = nullptr;

}  // namespace quorvane
