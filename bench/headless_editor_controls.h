/*
 * Stands in for the window's controls so editor code can run in a benchmark process: the editor
 * reads slider positions and file names from the public fields, and whatever it sets is either
 * stored back into them or dropped.
 */
#pragma once

#include <cstdio>
#include <string>

#include "editor/editor_controls.h"

namespace quorvane {

// The editor's controls without a window, for benchmarks: sliders are plain numbers,
// every dialog answers with `answer`, every question with Yes, and messages go to
// standard error.
class HeadlessEditorControls : public EditorControls {
public:
    int32_t opacity = 50;
    int32_t size = 1000;
    // An empty answer makes OpenFileDialog report a cancelled dialog; any other text is returned
    // as the chosen file name.
    std::string answer;

    int32_t OpacitySliderPosition() const override { return opacity; }
    void SetOpacitySliderPosition(int32_t position) override { opacity = position; }
    int32_t SizeSliderPosition() const override { return size; }
    // Range limits are dropped, so size keeps whatever a caller stores, unclamped.
    void SetSizeSliderMaximum(int32_t) override {}
    void SetSizeSliderMinimum(int32_t) override {}
    void SetSizeSliderPosition(int32_t position) override { size = position; }
    void ShowMarkSettings(int32_t, bool, int32_t) override {}
    int32_t ScrollBarPosition() const override { return 1; }
    void SetScrollBarEnabled(bool) override {}
    void SetScrollBarMaximum(int32_t) override {}
    int32_t ViewWidth() const override { return 551; }
    void SetFileDialogType(FileDialogType) override {}
    void SetFileDialogFilter(const std::string&) override {}
    std::string FileDialogFileName() const override { return answer; }
    bool OpenFileDialog() override { return !answer.empty(); }
    void ShowMessage(const std::string& text, const std::string&) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    bool AskYesNo(const std::string&, const std::string&) override { return true; }
    void ProcessPendingMessages() override {}
    // Runs work and then done on the calling thread before returning, so their results are ready
    // as soon as the call ends.
    void RunOffWindowThread(std::function<void()> work, std::function<void()> done) override {
        work();
        done();
    }
};

}  // namespace quorvane
