#include <QApplication>

#include "load_main_window.h"
#include "program_end.h"
#include "program_hooks.h"
#include "toolkit_start.h"

int main(int argc, char* argv[]) {
    quorvane::PrepareToolkitStart();
    QApplication application(argc, argv);
    quorvane::InstallToolkitTranslations();

    // The exit routine releases the program's state after main has returned, so the
    // state cannot live in main's frame; only main names it.
    static quorvane::ProgramState program;
    quorvane::CreateProgramGlobals(program);
    quorvane::RegisterExitRoutine([] { quorvane::ReleaseProgramGlobals(program); });
    {
        const std::unique_ptr<quorvane::LoadedMainWindow> mainWindow = quorvane::LoadMainWindow(program);
        quorvane::RunMessageLoop();
    }
    return 0;
}
