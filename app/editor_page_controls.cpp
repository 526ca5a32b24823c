/*
 * Implements EditorControls by forwarding each call to a MainWindow widget: 滑块条1 for opacity, 滑块条2
 * for size, 横向滚动条1, the canvas 显示动画框, the file dialog 通用对话框1, message boxes and a background
 * worker. Strings cross between std::string and QString as UTF-8. Apart from the worker, the only
 * state kept is whether the editor wants the scroll bar enabled, and ShownScaleChanged combines
 * that flag with the canvas's reduced display.
 */
#include "editor_page_controls.h"

#include "message_box.h"
#include "pending_messages.h"

namespace quorvane {

int32_t EditorPageControls::OpacitySliderPosition() const { return window_.滑块条1->Position(); }
void EditorPageControls::SetOpacitySliderPosition(int32_t position) { window_.滑块条1->SetPosition(position); }
int32_t EditorPageControls::SizeSliderPosition() const { return window_.滑块条2->Position(); }
void EditorPageControls::SetSizeSliderMaximum(int32_t maximum) { window_.滑块条2->SetMaximum(maximum); }
void EditorPageControls::SetSizeSliderMinimum(int32_t minimum) { window_.滑块条2->SetMinimum(minimum); }
void EditorPageControls::SetSizeSliderPosition(int32_t position) { window_.滑块条2->SetPosition(position); }

void EditorPageControls::ShowMarkSettings(int32_t angle, bool tiled, int32_t gap) {
    window_.markTools->Show(angle, tiled, gap);
}

int32_t EditorPageControls::ScrollBarPosition() const { return window_.横向滚动条1->value(); }
void EditorPageControls::SetScrollBarEnabled(bool enabled) {
    // The request is stored rather than applied directly, so a later change of display scale can
    // work out the enabled state again without losing it.
    scrollBarWanted_ = enabled;
    ShownScaleChanged();
}
void EditorPageControls::ShownScaleChanged() {
    // For example, if the editor asks for enabled while the canvas is shown reduced, the bar is
    // disabled. Back at full scale it becomes enabled again without a new request.
    window_.横向滚动条1->setEnabled(scrollBarWanted_ && !window_.显示动画框->ShowsReduced());
}
void EditorPageControls::SetScrollBarMaximum(int32_t maximum) { window_.横向滚动条1->setMaximum(maximum); }

int32_t EditorPageControls::ViewWidth() const { return window_.显示动画框->ViewColumns(); }

void EditorPageControls::SetFileDialogType(FileDialogType type) {
    // Every type other than Save maps to Open.
    window_.通用对话框1.type = type == FileDialogType::Save ? FileDialogObject::Type::Save : FileDialogObject::Type::Open;
}
void EditorPageControls::SetFileDialogFilter(const std::string& filter) {
    window_.通用对话框1.filter = QString::fromStdString(filter);
}
std::string EditorPageControls::FileDialogFileName() const { return window_.通用对话框1.fileName.toStdString(); }
bool EditorPageControls::OpenFileDialog() { return window_.通用对话框1.Open(); }

void EditorPageControls::ShowMessage(const std::string& text, const std::string& caption) {
    ShowMessageBox(QString::fromStdString(text), QString::fromStdString(caption));
}
bool EditorPageControls::AskYesNo(const std::string& text, const std::string& caption) {
    return AskYesNoBox(QString::fromStdString(text), QString::fromStdString(caption));
}
// The global qualifier calls the free function; without it the call would resolve to this member.
void EditorPageControls::ProcessPendingMessages() { ::quorvane::ProcessPendingMessages(); }
void EditorPageControls::RunOffWindowThread(std::function<void()> work, std::function<void()> done) {
    backgroundWork_.Run(std::move(work), std::move(done));
}

}  // namespace quorvane
