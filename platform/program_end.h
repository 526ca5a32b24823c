#pragma once

namespace quorvane {

// Registers the routine that runs when the program ends, whichever way it ends: by the
// last window closing, by EndProgram, or by a plain exit. It runs exactly once, after
// the message loop; registering a second routine replaces the first.
void RegisterExitRoutine(void (*routine)());

// Runs the message loop for as long as any window of the program exists, or until
// EndProgram; returns at once when the program was ended before the loop began.
void RunMessageLoop();

// Whether EndProgram has been called: nothing more should be set up or shown.
[[nodiscard]] bool ProgramEndRequested();

// Ends the program in order: the message loop stops (or never starts), windows close,
// and the exit routine runs once on the way out.
void EndProgram();

}  // namespace quorvane
