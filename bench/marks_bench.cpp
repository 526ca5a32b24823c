// A drag step of a text mark, of a turned mark and of a turned text mark tiled over the
// 24 MP photo (pointer move in, marks re-created, the changed region rendered off screen
// as the canvas widget would paint it), against the plain picture mark's step.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "headless_editor.h"
#include "text/text_mark.h"
#include "editor/tiling.h"
#include "editor/turning.h"

namespace quorvane {
namespace {

TextMarkStyle BenchTextStyle() {
    TextMarkStyle style;
    style.text = "样品水印\nQuorvane 2026";
    style.pixelSize = 160;
    style.outline = 4;
    style.shadow = true;
    return style;
}

// A press on the mark where it shows: text has gaps between its letters and a turned
// mark clear corners, which a press goes through.
bool FindMarkPixel(const Editor& editor, int32_t& x, int32_t& y) {
    const EditorState& state = editor.context.state;
    const CompositionCanvas& canvas = editor.canvas;
    const int32_t id = state.watermarkObjectId;
    const int32_t left = canvas.GetObjectLeft(id), top = canvas.GetObjectTop(id);
    for (y = top; y < top + canvas.GetObjectHeight(id); ++y)
        for (x = left; x < left + canvas.GetObjectWidth(id); ++x)
            if (canvas.ObjectAt(x, y) == id) return true;
    return false;
}

enum class Mark { Picture, Text, TurnedPicture, TurnedTextTiled };

void BM_MarkDragStep(benchmark::State& state, Mark mark) {
    Editor editor;
    LoadPicture(editor.context, kInputs + "/photo24.jpg");
    if (mark == Mark::Text || mark == Mark::TurnedTextTiled) {
        Result<SharedPicture> drawn = RenderTextMark(BenchTextStyle());
        if (!drawn) {
            state.SkipWithError(drawn.reason().c_str());
            return;
        }
        UseWatermarkPicture(editor.context, std::move(drawn).value());
        editor.controls.size = 500;
        OnSizeChanged(editor.context);
    } else {
        editor.LoadWatermarkAtSize500();
    }
    if (mark == Mark::TurnedPicture || mark == Mark::TurnedTextTiled) OnMarkAngleChanged(editor.context, -30);
    if (mark == Mark::TurnedTextTiled) OnTilingChanged(editor.context, true, 40);
    editor.view.Paint();

    int32_t x = 0, y = 0;
    if (!FindMarkPixel(editor, x, y)) {
        state.SkipWithError("the mark shows nowhere");
        return;
    }
    MeasureDragSteps(state, editor, x, y);
    state.counters["tiles"] = static_cast<double>(editor.context.state.tileObjectIds.size());
}

BENCHMARK_CAPTURE(BM_MarkDragStep, picture, Mark::Picture)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_MarkDragStep, text, Mark::Text)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_MarkDragStep, turned, Mark::TurnedPicture)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_MarkDragStep, turned_text_tiled, Mark::TurnedTextTiled)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace quorvane

int main(int argc, char** argv) {
    // The fonts need the GUI library; nothing is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
