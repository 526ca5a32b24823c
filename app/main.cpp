#include <QApplication>

#include "load_main_window.h"
#include "program_end.h"
#include "program_hooks.h"
#include "toolkit_start.h"

int main(int argc, char* argv[]) {
    quorvane::PrepareToolkitStart();
    QApplication application(argc, argv);

    quorvane::CreateProgramGlobals();
    quorvane::RegisterExitRoutine(quorvane::ReleaseProgramGlobals);
    {
        const std::unique_ptr<quorvane::LoadedMainWindow> mainWindow = quorvane::LoadMainWindow();
        quorvane::RunMessageLoop();
    }
    return 0;
}
