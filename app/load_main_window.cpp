#include "load_main_window.h"

#include "program_end.h"
#include "program_hooks.h"
#include "shell_globals.h"

namespace quorvane {

LoadedMainWindow::LoadedMainWindow()
    : form(std::make_unique<MainWindow>()), editorPage(std::make_unique<EditorPage>(*form)) {
    mainWindow = form.get();
}

LoadedMainWindow::~LoadedMainWindow() {
    editorPage.reset();
    if (mainWindow == form.get()) mainWindow = nullptr;
}

std::unique_ptr<LoadedMainWindow> LoadMainWindow() {
    auto loaded = std::make_unique<LoadedMainWindow>();
    OnMainWindowCreated();
    // The update check may have ended the program from inside the creation event.
    if (!ProgramEndRequested()) loaded->form->window->show();
    return loaded;
}

}  // namespace quorvane
