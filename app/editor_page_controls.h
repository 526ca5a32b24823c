#pragma once

#include "background_work.h"
#include "main_window.h"
#include "editor/editor_controls.h"

namespace quorvane {

// The editor's view of the page's controls, over the real widgets of MainWindow.
class EditorPageControls final : public EditorControls {
public:
    explicit EditorPageControls(MainWindow& window) : window_(window) {}

    int32_t OpacitySliderPosition() const override;
    void SetOpacitySliderPosition(int32_t position) override;
    int32_t SizeSliderPosition() const override;
    void SetSizeSliderMaximum(int32_t maximum) override;
    void SetSizeSliderMinimum(int32_t minimum) override;
    void SetSizeSliderPosition(int32_t position) override;
    void ShowMarkSettings(int32_t angle, bool tiled, int32_t gap) override;
    int32_t ScrollBarPosition() const override;
    void SetScrollBarEnabled(bool enabled) override;
    void SetScrollBarMaximum(int32_t maximum) override;
    int32_t ViewWidth() const override;
    void SetFileDialogType(FileDialogType type) override;
    void SetFileDialogFilter(const std::string& filter) override;
    std::string FileDialogFileName() const override;
    bool OpenFileDialog() override;
    void ShowMessage(const std::string& text, const std::string& caption) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    void ProcessPendingMessages() override;
    void RunOffWindowThread(std::function<void()> work, std::function<void()> done) override;

    // The horizontal scroll bar has nothing to scroll while the canvas is shown shrunk
    // into the view; otherwise it is enabled as the editor last asked.
    void ShownScaleChanged();

private:
    MainWindow& window_;
    bool scrollBarWanted_ = true;
    BackgroundWork backgroundWork_;
};

}  // namespace quorvane
