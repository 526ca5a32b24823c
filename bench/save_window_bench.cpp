// 保存图片 of the 24 MP photo with the mark while the window's thread runs a 10 ms timer,
// as the window does: the largest gap between two ticks of the timer while the file is
// written, against the time from the click until the message that tells how it went (the
// whole of which the window stood still for when the file was written on its thread).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <string>

#include "background_work.h"
#include "headless_editor_controls.h"
#include "canvas/composition_canvas.h"
#include "editor/loading.h"
#include "editor/saving.h"
#include "editor/sizing.h"

namespace quorvane {
namespace {

const std::string kInputs = QUORVANE_BENCH_INPUTS;

// Work off the window's thread as the window runs it; the message ends the wait.
struct WindowControls : HeadlessEditorControls {
    void RunOffWindowThread(std::function<void()> work, std::function<void()> done) override {
        background.Run(std::move(work), std::move(done));
    }
    void ShowMessage(const std::string&, const std::string&) override { ++messages; }
    BackgroundWork background;
    int messages = 0;
};

void BM_SaveWhileTimerRuns(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quorvane-save-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    WindowControls controls;
    CompositionCanvas canvas(0x00F0F0F0);
    ObjectTemplate objectTemplate{nullptr};
    EditorContext editor{{}, canvas, objectTemplate, controls, nullptr};
    LoadPicture(editor, kInputs + "/photo24.jpg");
    LoadWatermark(editor, kInputs + "/wm.png");
    // Both are decoded off the window's thread; the busy pointer goes with the last.
    while (QApplication::overrideCursor() != nullptr) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (canvas.FindObject(editor.state.watermarkObjectId) == nullptr) return state.SkipWithError("nothing loaded");
    controls.answer = (folder / "photo24.jpg").string();

    double largestGap = 0, saveTime = 0;
    for (auto _ : state) {
        const int before = controls.messages;
        QElapsedTimer clock, sinceTick;
        double gap = 0;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            gap = std::max(gap, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        clock.start();
        sinceTick.start();
        timer.start(10);
        OnSaveClicked(editor);
        while (controls.messages == before) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The click and the write's own first tick count too.
        gap = std::max(gap, sinceTick.nsecsElapsed() / 1e6);
        timer.stop();
        saveTime = std::max(saveTime, clock.nsecsElapsed() / 1e6);
        largestGap = std::max(largestGap, gap);
    }
    state.counters["largest_tick_gap_ms"] = largestGap;
    state.counters["click_to_message_ms"] = saveTime;
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_SaveWhileTimerRuns)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quorvane
