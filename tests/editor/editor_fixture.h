#pragma once

// A canvas, a template and in-memory controls, wired into an EditorContext exactly as
// the window wires the real ones, plus helpers to make pictures and picture files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "canvas/composition_canvas.h"
#include "canvas/object_template.h"
#include "editor/editor_context.h"
#include "editor/sizing.h"

namespace quorvane {

// Rectangles in failure messages as x, y, width x height rather than raw bytes.
inline void PrintTo(const CanvasRect& rect, std::ostream* out) {
    *out << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height;
}

}  // namespace quorvane

namespace quorvane::testing_support {

struct ShownMessage {
    std::string text;
    std::string caption;
};

// A slider or scroll bar kept the way the toolkit keeps one: the position always lies
// within the range, and a range written with its ends crossed closes on the end just
// written. Sliders also keep every value within 0 to 32767.
class FakeRangeControl {
public:
    enum class Kind { Slider, ScrollBar };
    FakeRangeControl(Kind kind, int32_t minimum, int32_t maximum, int32_t position) : kind_(kind) {
        SetMinimum(minimum);
        SetMaximum(maximum);
        SetPosition(position);
    }

    int32_t minimum() const { return minimum_; }
    int32_t maximum() const { return maximum_; }
    int32_t position() const { return position_; }

    void SetMinimum(int32_t minimum) {
        minimum_ = Limit(minimum);
        maximum_ = std::max(maximum_, minimum_);
        SetPosition(position_);
    }
    void SetMaximum(int32_t maximum) {
        maximum_ = Limit(maximum);
        minimum_ = std::min(minimum_, maximum_);
        SetPosition(position_);
    }
    // A write by the program or a move by the user. Only a scroll bar tells of a change,
    // and then only of a real one; a slider's writes are quiet.
    void SetPosition(int32_t position) {
        const int32_t bounded = std::clamp(Limit(position), minimum_, maximum_);
        if (bounded == position_) return;
        position_ = bounded;
        if (kind_ == Kind::ScrollBar && onPositionChanged) onPositionChanged();
    }

    std::function<void()> onPositionChanged;

private:
    int32_t Limit(int32_t value) const { return kind_ == Kind::Slider ? std::clamp(value, 0, 32767) : value; }

    Kind kind_;
    int32_t minimum_ = 0, maximum_ = 0, position_ = 0;
};

class FakeEditorControls : public EditorControls {
public:
    // As the window sets them up at start.
    FakeRangeControl opacitySlider{FakeRangeControl::Kind::Slider, 1, 100, 50};
    FakeRangeControl sizeSlider{FakeRangeControl::Kind::Slider, 1, 1000, 100};
    FakeRangeControl scrollBar{FakeRangeControl::Kind::ScrollBar, 1, 100, 1};
    bool scrollEnabled = true;
    int32_t viewWidth = 551;
    FileDialogType dialogType = FileDialogType::Open;
    std::string dialogFilter, dialogFileName;
    int dialogsOpened = 0;
    std::vector<ShownMessage> messages;
    std::vector<ShownMessage> questions;
    bool questionAnswer = false;  // Yes or No to every question
    // While set, work handed off the window's thread waits, as behind a slow disk, until
    // ReleaseHeldWork; otherwise it is done at once, as if the window had waited for it.
    bool holdWork = false;
    int pendingMessageRuns = 0;

    // The next dialog is confirmed with this name; without an answer it is cancelled.
    void AnswerNextDialog(std::string name) { dialogAnswers_.push_back(std::move(name)); }

    int32_t OpacitySliderPosition() const override { return opacitySlider.position(); }
    void SetOpacitySliderPosition(int32_t position) override { opacitySlider.SetPosition(position); }
    int32_t SizeSliderPosition() const override { return sizeSlider.position(); }
    void SetSizeSliderMaximum(int32_t maximum) override { sizeSlider.SetMaximum(maximum); }
    void SetSizeSliderMinimum(int32_t minimum) override { sizeSlider.SetMinimum(minimum); }
    void SetSizeSliderPosition(int32_t position) override { sizeSlider.SetPosition(position); }
    struct MarkSettingsShown {
        int32_t angle = 0;
        bool tiled = false;
        int32_t gap = kDefaultTileGap;
    } markSettingsShown;
    void ShowMarkSettings(int32_t angle, bool tiled, int32_t gap) override { markSettingsShown = {angle, tiled, gap}; }
    int32_t ScrollBarPosition() const override { return scrollBar.position(); }
    void SetScrollBarEnabled(bool enabled) override { scrollEnabled = enabled; }
    void SetScrollBarMaximum(int32_t maximum) override { scrollBar.SetMaximum(maximum); }
    int32_t ViewWidth() const override { return viewWidth; }
    void SetFileDialogType(FileDialogType type) override { dialogType = type; }
    void SetFileDialogFilter(const std::string& filter) override { dialogFilter = filter; }
    std::string FileDialogFileName() const override { return dialogFileName; }
    bool OpenFileDialog() override {
        ++dialogsOpened;
        if (dialogAnswers_.empty()) return false;
        dialogFileName = dialogAnswers_.front();
        dialogAnswers_.pop_front();
        return true;
    }
    void ShowMessage(const std::string& text, const std::string& caption) override {
        messages.push_back({text, caption});
    }
    bool AskYesNo(const std::string& text, const std::string& caption) override {
        questions.push_back({text, caption});
        return questionAnswer;
    }
    void ProcessPendingMessages() override { ++pendingMessageRuns; }
    void RunOffWindowThread(std::function<void()> work, std::function<void()> done) override {
        if (holdWork) {
            heldWork_.emplace_back(std::move(work), std::move(done));
            return;
        }
        work();
        done();
    }
    size_t HeldWork() const { return heldWork_.size(); }
    // Finishes the held pieces in the order they were given.
    void ReleaseHeldWork() {
        while (!heldWork_.empty()) {
            auto [work, done] = std::move(heldWork_.front());
            heldWork_.pop_front();
            work();
            done();
        }
    }

private:
    std::deque<std::string> dialogAnswers_;
    std::deque<std::pair<std::function<void()>, std::function<void()>>> heldWork_;
};

// A picture of one colour; `t` is the transparency byte (0 opaque).
inline SharedPicture SolidPicture(int32_t width, int32_t height, uint8_t blue, uint8_t green, uint8_t red,
                                  uint8_t t = 0) {
    auto picture = Picture::Allocate(width, height);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* pixel = picture->row(y);
        for (int32_t x = 0; x < width; ++x, pixel += 4) {
            pixel[0] = blue;
            pixel[1] = green;
            pixel[2] = red;
            pixel[3] = t;
        }
    }
    return picture;
}

// A 24-bit bottom-up BMP file of one colour, as other programs write them.
inline std::vector<uint8_t> SolidBmpFile(int32_t width, int32_t height, uint8_t blue, uint8_t green, uint8_t red) {
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
    std::vector<uint8_t> file(54 + imageBytes, 0);
    auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    file[26] = 1;
    file[28] = 24;
    put32(34, imageBytes);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* pixel = file.data() + 54 + rowBytes * static_cast<uint32_t>(y);
        for (int32_t x = 0; x < width; ++x, pixel += 3) {
            pixel[0] = blue;
            pixel[1] = green;
            pixel[2] = red;
        }
    }
    return file;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

class EditorTest : public ::testing::Test {
protected:
    static constexpr uint32_t kFaceColour = 0x00F0F0F0;

    EditorTest() {
        std::filesystem::create_directories(folder);
        // The scroll bar's change event, bound as the page binds it.
        controls.scrollBar.onPositionChanged = [this] { OnScrollChanged(editor); };
    }
    ~EditorTest() override { std::filesystem::remove_all(folder); }

    // A product picture put on the canvas the way LoadPicture does, without a file.
    int32_t PutProductPicture(SharedPicture picture) {
        objectTemplate.SetPicture(std::move(picture));
        objectTemplate.SetLayer(1);
        editor.state.pictureObjectId = canvas.CreateObject(objectTemplate, 0, 0, true);
        canvas.SetWidth(CanvasOuterSide(canvas.GetObjectWidth(editor.state.pictureObjectId)));
        canvas.SetHeight(CanvasOuterSide(canvas.GetObjectHeight(editor.state.pictureObjectId)));
        return editor.state.pictureObjectId;
    }

    std::filesystem::path WriteBmp(const std::string& name, int32_t width, int32_t height, uint8_t blue = 10,
                                   uint8_t green = 20, uint8_t red = 30) {
        std::filesystem::path path = folder / name;
        WriteBytes(path, SolidBmpFile(width, height, blue, green, red));
        return path;
    }

    const CanvasObject* Watermark() const { return canvas.FindObject(editor.state.watermarkObjectId); }

    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("quorvane-editor-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    SharedPicture samplePicture = SolidPicture(250, 250, 0, 0, 200);
    FakeEditorControls controls;
    CompositionCanvas canvas{kFaceColour};
    ObjectTemplate objectTemplate{samplePicture};
    EditorContext editor{{}, canvas, objectTemplate, controls, samplePicture};
};

}  // namespace quorvane::testing_support
