#include <QApplication>
#include <cstdio>
#include <string_view>
#include <vector>

#include "load_main_window.h"
#include "open_when_shown.h"
#include "program_arguments.h"
#include "program_end.h"
#include "program_hooks.h"
#include "program_version.h"
#include "toolkit_start.h"

namespace {

quorvane::ProgramArguments ReadArguments(int argc, char* argv[]) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return quorvane::ReadProgramArguments(arguments);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Help and the version are answered before the toolkit starts, so that they work
    // where there is no display.
    const quorvane::ProgramArguments asked = ReadArguments(argc, argv);
    if (asked.help) {
        std::fputs(quorvane::ProgramUsage().data(), stdout);
        return 0;
    }
    if (asked.version) {
        std::printf("quorvane %s\n", quorvane::kProgramVersion);
        return 0;
    }

    quorvane::PrepareToolkitStart();
    QApplication application(argc, argv);
    quorvane::InstallToolkitTranslations();
    // Desktops find the program's entry, and with it its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVANE_APP_ID));
    // The application object has taken the toolkit's own options (-platform, -style) out
    // of argv, so any option left is one nobody knows.
    const quorvane::ProgramArguments arguments = ReadArguments(argc, argv);
    if (!arguments.unknownOption.empty()) {
        std::fprintf(stderr, "quorvane: unknown option %s\n(see quorvane --help)\n", arguments.unknownOption.c_str());
        return 2;
    }

    // The exit routine releases the program's state after main has returned, so the
    // state cannot live in main's frame; only main names it.
    static quorvane::ProgramState program;
    quorvane::CreateProgramGlobals(program);
    quorvane::RegisterExitRoutine([] { quorvane::ReleaseProgramGlobals(program); });
    {
        const std::unique_ptr<quorvane::LoadedMainWindow> mainWindow = quorvane::LoadMainWindow(program);
        // Only the first picture: the editor holds one product photo at a time.
        if (!arguments.pictures.empty()) quorvane::LoadPictureWhenShown(*mainWindow, arguments.pictures.front());
        quorvane::RunMessageLoop();
    }
    return 0;
}
