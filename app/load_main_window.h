#pragma once

#include <memory>

#include "editor_page.h"
#include "main_window.h"

namespace quorvane {

// MainWindow as the program holds it: the window with its controls and the editor
// bound to them. Destroy it before the application object.
struct LoadedMainWindow {
    LoadedMainWindow();
    ~LoadedMainWindow();

    std::unique_ptr<MainWindow> form;
    std::unique_ptr<EditorPage> editorPage;
};

// Creates the window and its controls, runs the creation event and shows the window.
std::unique_ptr<LoadedMainWindow> LoadMainWindow();

}  // namespace quorvane
