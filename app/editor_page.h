#pragma once

#include <memory>

#include "editor_page_controls.h"
#include "export_commands.h"
#include "folder_batch.h"
#include "main_window.h"
#include "text_mark_source.h"
#include "editor/dragging.h"
#include "editor/editor_context.h"

namespace quorvane {

// The watermark editor on page 0: its state, and the control events of the page bound
// to the editor's handlers. Lives no longer than the window it is bound to.
class EditorPage {
public:
    explicit EditorPage(MainWindow& window);
    ~EditorPage();
    EditorPage(const EditorPage&) = delete;
    EditorPage& operator=(const EditorPage&) = delete;

    EditorContext& context() { return context_; }
    // Export, presets and the settings kept between runs; the folder dialog shares them.
    ExportCommands& exportCommands() { return *exportCommands_; }
    FolderBatch& folderBatch() { return *folderBatch_; }

private:
    MainWindow& window_;
    EditorPageControls controls_;
    EditorContext context_;
    EditorCanvasEvents canvasEvents_;
    TextMarkSource textMarks_;
    std::unique_ptr<ExportCommands> exportCommands_;
    std::unique_ptr<FolderBatch> folderBatch_;
};

}  // namespace quorvane
