// The chrome's painting at the design size on an off-screen window: the full repaint
// (release of the last back buffer included) and the single-element hover repaints,
// with the area each element repaint blends onto the window.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "chrome.h"
#include "chrome_setup.h"
#include "chrome_painting.h"
#include "chrome_window_proc.h"
#include "fake_chrome_platform.h"

namespace quorvane {
namespace {

struct DesignChrome {
    DesignChrome() {
        // Links the fake platform and the chrome both ways before the chrome is set up, so setup
        // and the WM_SIZE message can reach each other.
        platform.chrome = &chrome;
        chrome.platform = &platform;
        SetUpProgramChrome(chrome);
        // Nav position 1 starts pressed, so every repaint draws that state as well.
        chrome.state.NavPosition(1).state = HoverState::Pressed;
        platform.SendMessage(WM_SIZE, 0, 0);
    }
    // `platform` is declared before `chrome`, so it is built first and destroyed last, while
    // `chrome` points at it.
    test::FakeChromePlatform platform;
    Chrome chrome;
};

void ReportBlendedArea(benchmark::State& state, const test::FakeChromePlatform& platform) {
    // At least one blend must have been recorded, so the benchmark loop must have painted at least
    // once.
    const QRect touched = platform.devices.blends.back().rect;
    state.counters["touched_px"] = touched.width() * touched.height();
    state.counters["window_px"] = platform.window.width() * platform.window.height();
}

void BM_FullRepaint(benchmark::State& state) {
    DesignChrome design;
    for (auto _ : state) {
        RunPaintCycle(design.chrome);
        // Clearing the blends after each paint keeps the record from growing across iterations.
        design.platform.devices.blends.clear();
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CaptionHoverStep(benchmark::State& state) {
    DesignChrome design;
    design.chrome.state.CaptionSlot(1).state = HoverState::Hover;
    int32_t level = 0;
    for (auto _ : state) {
        design.platform.devices.blends.clear();
        // The fade level rises by 5 with each iteration, so every paint draws at a new level.
        PaintCaptionButton(design.chrome, 1, level += 5, UseFade::Yes);
    }
    ReportBlendedArea(state, design.platform);
}
BENCHMARK(BM_CaptionHoverStep)->Unit(benchmark::kMicrosecond);

void BM_NavItemHover(benchmark::State& state) {
    DesignChrome design;
    design.chrome.state.NavPosition(2).state = HoverState::Hover;
    for (auto _ : state) {
        design.platform.devices.blends.clear();
        PaintNavItem(design.chrome, 2);
    }
    ReportBlendedArea(state, design.platform);
}
BENCHMARK(BM_NavItemHover)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvane

int main(int argc, char** argv) {
    // The last argument 0 keeps any QT_QPA_PLATFORM value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt is handed only the program name, leaving the command-line flags for
    // benchmark::Initialize. Qt keeps a reference to this count, so it must outlive `application`.
    int appArgc = 1;
    QGuiApplication application(appArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
