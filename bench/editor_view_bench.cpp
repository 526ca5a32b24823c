// The editor's view at fit scale on the 24 MP photo, off screen: loading until the first
// fitted paint against decoding alone, one watermark drag step with its repaint (of one
// mark, and of a turned mark tiled over the photo, with the first step that shrinks the
// pictures to the view's scale), the exact view that follows letting go of the tiled
// mark, and switching between fit and actual size with the paint that follows.
//
// Every figure compares things measured in the same run; none is an absolute limit.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFrame>
#include <cstdio>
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
    // Pressed through the canvas, as the pointer does, so that it holds the pointer
    // until the release.
    CompositionCanvas& model = view->canvas->model();
    const int32_t mark = view->editor.state.watermarkObjectId;
    model.HandlePress(300, 300,
                      {model.GetObjectLeft(mark), model.GetObjectTop(mark), model.GetObjectWidth(mark),
                       model.GetObjectHeight(mark)});
    if (!model.HoldsPointer() || view->editor.state.isDragging != DragState::Dragging) return nullptr;
    return view;
}

// The turned mark tiled over the whole photo, so that each step changes all of its
// fitted image.
void TurnAndTile(View& view) {
    OnMarkAngleChanged(view.editor, -30);
    OnTilingChanged(view.editor, true, 40);
    view.Paint();
}

// A step of `step` screen pixels (about 11 photo pixels each) from the press.
void DragStep(View& view, int32_t step) {
    const int32_t offset = 11 * step;
    OnPointerMoved(view.editor, 300 + offset * 3, 300 + offset * 2, view.editor.state.watermarkObjectId);
    view.Paint();
}

void BM_DragStepAtFit(benchmark::State& state, bool turnedAndTiled) {
    auto view = DraggingView();
    if (!view) return state.SkipWithError("the press did not take the mark");
    if (turnedAndTiled) {
        TurnAndTile(*view);
        state.counters["tiles"] = static_cast<double>(view->editor.state.tileObjectIds.size());
    }
    DragStep(*view, 1);
    int32_t step = 0;
    for (auto _ : state) {
        // Back and forth over the photo in steps one screen pixel long, as a hand drags
        // at this scale.
        DragStep(*view, step % 200 < 100 ? step % 100 : 100 - step % 100);
        ++step;
    }
}

// The first step of the first drag of the turned, tiled mark, which also shrinks the
// photo and the mark to the view's scale.
void BM_FirstTiledDragStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto view = DraggingView();
        if (!view) return state.SkipWithError("the press did not take the mark");
        TurnAndTile(*view);
        state.ResumeTiming();
        DragStep(*view, 1);
    }
}

// Letting go of the turned, tiled mark after a step: the exact view follows once.
void BM_ExactViewAfterDrag(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto view = DraggingView();
        if (!view) return state.SkipWithError("the press did not take the mark");
        TurnAndTile(*view);
        DragStep(*view, 3);
        CompositionCanvas& model = view->canvas->model();
        state.ResumeTiming();
        model.HandleRelease(300, 300);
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
BENCHMARK(BM_FirstTiledDragStep)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExactViewAfterDrag)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SwitchScale)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quorvane
