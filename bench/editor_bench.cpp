// The editor with a real photo: one drag step of the watermark (pointer move in,
// watermark re-created, the changed region rendered off screen as the canvas widget
// would paint it), loading a photo until its first paint against decoding it alone,
// and, with --memory PHOTO, the memory the process holds while the photo is shown and
// during a save; with --soak, memory over many load-drag-save cycles (bench/soak.sh).
//
// Every figure compares two things measured in the same run; none is an absolute limit.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "headless_editor.h"
#include "picture/decode_picture.h"
#include "picture/picture_limits.h"
#include "storage/file_io.h"
#include "editor/dragging.h"
#include "editor/loading.h"
#include "editor/saving.h"
#include "editor/sizing.h"

namespace quorvane {
namespace {

void BM_DragStep(benchmark::State& state, const std::string& photo) {
    Editor editor;
    LoadPicture(editor.context, kInputs + "/" + photo);
    editor.LoadWatermarkAtSize500();
    // Press on the watermark's middle (300 x 300 about the 600 x 600 one's centre)
    // through the canvas's own hit test.
    MeasureDragSteps(state, editor, 300, 300);
}

void BM_LoadUntilFirstPaint(benchmark::State& state, const std::string& photo) {
    const std::string path = kInputs + "/" + photo;
    Result<ByteBlock> file = ReadWholeFile(path, kMaxPictureFileBytes);
    if (!file) {
        state.SkipWithError(file.reason().c_str());
        return;
    }
    std::vector<double> decodes, loads;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(DecodePicture(file->bytes()));
        decodes.push_back(Milliseconds(std::chrono::steady_clock::now() - start));

        Editor editor;
        start = std::chrono::steady_clock::now();
        LoadPicture(editor.context, path);
        editor.view.Paint();
        const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
        loads.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["decode_ms"] = Median(decodes);
    state.counters["load_ms"] = Median(loads);
    state.counters["load_over_decode"] = Median(loads) / Median(decodes);
}

BENCHMARK_CAPTURE(BM_DragStep, photo12, std::string("photo12.jpg"))->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_DragStep, photo24, std::string("photo24.jpg"))->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LoadUntilFirstPaint, photo24, std::string("photo24.jpg"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Resident and peak resident memory of this process, in bytes.
long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    }
    return -1;
}

// Forgets the peak so far, so the next VmHWM reading is the peak from now on.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

int MeasureMemory(const std::string& photo, const std::string& outputFolder) {
    Editor editor;
    editor.LoadWatermarkAtSize500();
    const long baseline = StatusKilobytes("VmRSS:");

    LoadPicture(editor.context, photo);
    editor.view.Paint();
    const int32_t width = editor.canvas.GetObjectWidth(editor.context.state.pictureObjectId);
    const int32_t height = editor.canvas.GetObjectHeight(editor.context.state.pictureObjectId);
    const double decoded = double(width) * height * 4 / 1024.0;
    if (decoded <= 0) return 1;
    const long shown = StatusKilobytes("VmRSS:");

    ResetPeak();
    editor.controls.answer = outputFolder + "/editor_bench_memory.jpg";
    OnSaveClicked(editor.context);
    const long saving = StatusKilobytes("VmHWM:");
    std::remove((editor.controls.answer + "_.png").c_str());

    std::printf("photo %dx%d, decoded %.0f KiB\n", width, height, decoded);
    std::printf("shown:  %ld KiB above baseline = %.2f x decoded (limit 1.3)\n", shown - baseline,
                (shown - baseline) / decoded);
    std::printf("saving: %ld KiB peak above baseline = %.2f x decoded (limit 2.2)\n", saving - baseline,
                (saving - baseline) / decoded);
    return 0;
}

// One editor for `cycles` rounds of what a seller does all day: load a photo, load the
// watermark, drag it, save. Prints the resident memory every `every` cycles; after the
// first cycles have filled the allocator's pools it must stay flat, so the run fails
// when the last reading exceeds the one after the warm-up by more than `slackPercent`.
int Soak(const std::string& photo, const std::string& watermark, const std::string& outputFolder, int cycles) {
    constexpr int kEvery = 20, kWarmUpCycles = 20;
    constexpr double kSlackPercent = 5.0;
    Editor editor;
    HeadlessControls& controls = editor.controls;
    long afterWarmUp = 0, last = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        LoadPicture(editor.context, photo);
        editor.view.Paint();
        controls.answer = watermark;
        OnLoadWatermarkClicked(editor.context);
        editor.view.Paint();
        // Press inside the watermark, drag it in small steps, let go over it.
        editor.canvas.HandlePress(100, 100);
        for (int step = 0; step <= 10; ++step) {
            editor.canvas.HandleMove(100 + 5 * step, 100 + 3 * step, true);
            editor.view.Paint();
        }
        editor.canvas.HandleRelease(150, 130);
        controls.answer = outputFolder + "/soak";
        OnSaveClicked(editor.context);
        if (editor.context.state.isDragging != DragState::Idle || editor.canvas.GetObjectWidth(editor.context.state.pictureObjectId) <= 0) {
            std::fprintf(stderr, "cycle %d did not go as a user's would\n", cycle);
            return 1;
        }
        last = StatusKilobytes("VmRSS:");
        if (cycle == 1) {
            std::printf("photo %dx%d, watermark %dx%d\n", editor.canvas.GetObjectWidth(editor.context.state.pictureObjectId),
                        editor.canvas.GetObjectHeight(editor.context.state.pictureObjectId),
                        editor.context.watermarkPicture->width(), editor.context.watermarkPicture->height());
        }
        if (cycle == kWarmUpCycles) afterWarmUp = last;
        if (cycle % kEvery == 0 || cycle == 1) {
            if (cycle == 1) std::printf("%6s %10s %10s %9s\n", "cycle", "rss_kib", "peak_kib", "seconds");
            std::printf("%6d %10ld %10ld %9.1f\n", cycle, last, StatusKilobytes("VmHWM:"),
                        Milliseconds(std::chrono::steady_clock::now() - start) / 1000.0);
            std::fflush(stdout);
        }
    }
    std::remove((outputFolder + "/soak_.png").c_str());
    if (afterWarmUp == 0) return 0;
    const double growth = 100.0 * double(last - afterWarmUp) / double(afterWarmUp);
    std::printf("resident memory from cycle %d to %d: %+ld KiB (%+.2f%%; allowed %.0f%%)\n", kWarmUpCycles, cycles,
                last - afterWarmUp, growth, kSlackPercent);
    return growth > kSlackPercent ? 1 : 0;
}

}  // namespace
}  // namespace quorvane

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--memory") {
        return quorvane::MeasureMemory(argv[2], argc >= 4 ? argv[3] : "/tmp");
    }
    if (argc >= 6 && std::string(argv[1]) == "--soak") {
        return quorvane::Soak(argv[2], argv[3], argv[4], std::stoi(argv[5]));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
