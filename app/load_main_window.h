#pragma once

#include <memory>

#include "editor_page.h"
#include "main_window.h"
#include "program_state.h"

namespace quorvane {

// MainWindow as the program holds it: the window with its controls and the editor
// bound to them. Destroy it before the application object.
struct LoadedMainWindow {
    LoadedMainWindow();
    ~LoadedMainWindow();

    std::unique_ptr<MainWindow> form;
    std::unique_ptr<EditorPage> editorPage;
};

// Creates the window and its controls, runs the creation event on `program` and shows
// the window. `program` must outlive the window: the window's procedure works on it.
[[nodiscard]] std::unique_ptr<LoadedMainWindow> LoadMainWindow(ProgramState& program);

}  // namespace quorvane
