#include "load_main_window.h"

#include "program_end.h"
#include "program_hooks.h"

namespace quorvane {

LoadedMainWindow::LoadedMainWindow()
    : form(std::make_unique<MainWindow>()), editorPage(std::make_unique<EditorPage>(*form)) {}

LoadedMainWindow::~LoadedMainWindow() { editorPage.reset(); }

std::unique_ptr<LoadedMainWindow> LoadMainWindow(ProgramState& program) {
    auto loaded = std::make_unique<LoadedMainWindow>();
    OnMainWindowCreated(program, *loaded->form);
    // The update check may have ended the program from inside the creation event; the
    // last settings come after it.
    if (ProgramEndRequested()) return loaded;
    loaded->editorPage->exportCommands().RestoreLastSettings();
    loaded->form->window->show();
    return loaded;
}

}  // namespace quorvane
