#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace quorvane {

enum class FileDialogType { Open = 0, Save = 1 };

// What the editor asks of the window's controls. The screen implements it over real
// widgets; tests and benchmarks implement it in memory, so the editor's logic runs
// without a display.
class EditorControls {
public:
    virtual ~EditorControls() = default;

    // 滑块条1: the watermark's transparency in percent.
    [[nodiscard]] virtual int32_t OpacitySliderPosition() const = 0;
    // Writes raise no event.
    virtual void SetOpacitySliderPosition(int32_t position) = 0;

    // 滑块条2: the watermark's size in per mille. Writes raise no event.
    [[nodiscard]] virtual int32_t SizeSliderPosition() const = 0;
    virtual void SetSizeSliderMaximum(int32_t maximum) = 0;
    virtual void SetSizeSliderMinimum(int32_t minimum) = 0;
    virtual void SetSizeSliderPosition(int32_t position) = 0;

    // 角度, 平铺 and 间距: show the mark's angle, tiling and gap. Writes raise no event.
    virtual void ShowMarkSettings(int32_t angle, bool tiled, int32_t gap) = 0;

    // 横向滚动条1.
    [[nodiscard]] virtual int32_t ScrollBarPosition() const = 0;
    virtual void SetScrollBarEnabled(bool enabled) = 0;
    virtual void SetScrollBarMaximum(int32_t maximum) = 0;

    // 图片框3: how many canvas columns the view shows side by side: its width inside its
    // frame, less its vertical scroll bar while that is shown.
    [[nodiscard]] virtual int32_t ViewWidth() const = 0;

    // 通用对话框1: its file name persists between uses and pre-fills the next dialog.
    // `filter` is made of description and pattern pairs separated by '|'.
    virtual void SetFileDialogType(FileDialogType type) = 0;
    virtual void SetFileDialogFilter(const std::string& filter) = 0;
    [[nodiscard]] virtual std::string FileDialogFileName() const = 0;
    [[nodiscard]] virtual bool OpenFileDialog() = 0;  // true when the user confirmed

    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
    virtual void ProcessPendingMessages() = 0;

    // Runs `work` off the window's thread and then `done` on it, one piece after another
    // in the order asked, while the window goes on taking input and showing that it is
    // busy. `work` must touch nothing of the editor; `done` is dropped when the window
    // closes first.
    virtual void RunOffWindowThread(std::function<void()> work, std::function<void()> done) = 0;
};

}  // namespace quorvane
