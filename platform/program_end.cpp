/*
 * Keeps the end-of-program state in file-scope flags: the exit routine is hooked to std::atexit
 * once, and EndProgram sets the flag that keeps RunMessageLoop from starting.
 */
#include "program_end.h"

#include <QApplication>
#include <cstdlib>

namespace quorvane {

namespace {

void (*exitRoutine)() = nullptr;
bool exitRoutineRan = false;
bool endRequested = false;

void RunExitRoutineOnce() {
    // The flag turns every later call into a no-op.
    if (exitRoutineRan || exitRoutine == nullptr) return;
    exitRoutineRan = true;
    exitRoutine();
}

}  // namespace

void RegisterExitRoutine(void (*routine)()) {
    static const bool registered = [] { return std::atexit(RunExitRoutineOnce) == 0; }();
    (void)registered;
    exitRoutine = routine;
}

void RunMessageLoop() {
    if (!endRequested) QApplication::exec();
}

bool ProgramEndRequested() { return endRequested; }

void EndProgram() {
    endRequested = true;
    QApplication::closeAllWindows();
    QApplication::exit(0);
}

}  // namespace quorvane
