// The editor's view at fit scale on the 24 MP photo, off screen: loading until the first
// fitted paint against decoding alone, one watermark drag step with its repaint (of one
// mark, and of a turned mark tiled over the photo), and
// switching between fit and actual size with the paint that follows.
//
// Every figure compares things measured in the same run; none is an absolute limit.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFrame>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "canvas_widget.h"
#include "headless_editor_controls.h"
#include "picture/decode_picture.h"
#include "picture/picture_file.h"
#include "picture_box.h"
#include "editor/dragging.h"
#include "editor/loading.h"
#include "editor/tiling.h"
#include "editor/turning.h"

namespace quorvane {
namespace {

const std::string kInputs = QUORVANE_BENCH_INPUTS;

// The widget repaints while the editor processes messages, as in the window.
struct HeadlessControls : HeadlessEditorControls {
    void ProcessPendingMessages() override { QApplication::processEvents(); }
};

// The editor's view and canvas as the window lays them out, with the editor on them.
struct View {
    View() {
        window.setGeometry(0, 0, 560, 470);
        canvas->model().SetLeft(3);
        canvas->model().SetTop(40);
        canvas->SetDisplayScale(CanvasWidget::DisplayScale::Fit);
        canvas->model().SetEventSink(&events);
        window.show();
        QApplication::processEvents();
    }
    QWidget window;
    QFrame* box = CreatePictureBox(&window, QStringLiteral("view"), QRect(QPoint(2, 39), QSize(551, 408)));
    CanvasWidget* canvas = new CanvasWidget(box, QPoint(2, 39), QStringLiteral("canvas"), 0x00F0F0F0);
    HeadlessControls controls;
    ObjectTemplate objectTemplate{nullptr};
    EditorContext editor{{}, canvas->model(), objectTemplate, controls, nullptr};
    EditorCanvasEvents events{editor};

    // Paints what is pending now, as the event loop would.
    void Paint() { canvas->repaint(); }
};

void BM_DecodeAlone(benchmark::State& state) {
    const std::string file = kInputs + "/photo24.jpg";
    for (auto _ : state) {
        Result<SharedPicture> decoded = ReadPictureFile(file, DecodePicture);
        benchmark::DoNotOptimize(decoded);
    }
}

void BM_LoadUntilFirstFitPaint(benchmark::State& state) {
    const std::string file = kInputs + "/photo24.jpg";
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<View>();
        state.ResumeTiming();
        LoadPicture(view->editor, file);
        view->Paint();
        state.PauseTiming();
        if (!view->canvas->ShowsReduced()) state.SkipWithError("not fitted");
        view.reset();
        state.ResumeTiming();
    }
}

// A view with the photo and the 600 x 600 watermark, pressed at (300, 300).
std::unique_ptr<View> DraggingView() {
    auto view = std::make_unique<View>();
    LoadPicture(view->editor, kInputs + "/photo24.jpg");
    LoadWatermark(view->editor, kInputs + "/wm.png");
    view->Paint();
    OnObjectPressed(view->editor, view->editor.state.watermarkObjectId, 300, 300);
    return view;
}

void BM_DragStepAtFit(benchmark::State& state, bool turnedAndTiled) {
    auto view = DraggingView();
    if (turnedAndTiled) {
        // The pattern covers the whole photo, so each step changes all of its fitted image.
        OnMarkAngleChanged(view->editor, -30);
        OnTilingChanged(view->editor, true, 40);
        view->Paint();
        state.counters["tiles"] = static_cast<double>(view->editor.state.tileObjectIds.size());
    }
    int32_t step = 0;
    for (auto _ : state) {
        // Back and forth over the photo in steps one screen pixel (about 11 photo
        // pixels) long, as a hand drags at this scale.
        const int32_t offset = 11 * (step % 200 < 100 ? step % 100 : 100 - step % 100);
        ++step;
        OnPointerMoved(view->editor, 300 + offset * 3, 300 + offset * 2, view->editor.state.watermarkObjectId);
        view->Paint();
    }
}

void BM_SwitchScale(benchmark::State& state) {
    auto view = DraggingView();
    bool fit = true;
    for (auto _ : state) {
        fit = !fit;
        view->canvas->SetDisplayScale(fit ? CanvasWidget::DisplayScale::Fit : CanvasWidget::DisplayScale::ActualSize);
        view->Paint();
    }
}

BENCHMARK(BM_DecodeAlone)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_LoadUntilFirstFitPaint)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK_CAPTURE(BM_DragStepAtFit, one_mark, false)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_DragStepAtFit, turned_tiled, true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SwitchScale)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quorvane

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
