#pragma once

// The editor as the window runs it, without a window: in-memory controls, the canvas, and
// an off-screen view that paints what the canvas reports as changed, for the editor's
// benchmarks.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "headless_editor_controls.h"
#include "canvas/composition_canvas.h"
#include "editor/dragging.h"
#include "editor/editor_context.h"
#include "editor/loading.h"
#include "editor/sizing.h"

namespace quorvane {

inline const std::string kInputs = QUORVANE_BENCH_INPUTS;
// The visible part of the canvas's drawing area inside the view, as on screen.
constexpr CanvasRect kVisibleArea{0, 0, 549, 406};

// A new photo starts the size slider at 100, as the window does.
struct HeadlessControls : HeadlessEditorControls {
    HeadlessControls() { size = 100; }
};

// Paints what the canvas reports as changed, clipped to the visible area, into an
// off-screen image of the view's size: the work the canvas widget does on screen.
class OffscreenView : public CanvasRepaintSink {
public:
    explicit OffscreenView(const CompositionCanvas& canvas)
        : canvas_(canvas), pixels_(size_t{kVisibleArea.width} * kVisibleArea.height * 4) {}
    void CanvasAreaChanged(const CanvasRect& area) override { dirty_.push_back(area); }
    void CanvasGeometryChanged() override { dirty_.push_back(kVisibleArea); }
    void Paint() {
        const ptrdiff_t stride = ptrdiff_t{kVisibleArea.width} * 4;
        for (const CanvasRect& area : dirty_) {
            const CanvasRect visible = area.Intersect(kVisibleArea);
            if (visible.empty()) continue;
            uint8_t* target = pixels_.data() + visible.y * stride + ptrdiff_t{visible.x} * 4;
            canvas_.RenderRegion(visible, target, stride, 0xFF);
        }
        dirty_.clear();
    }

private:
    const CompositionCanvas& canvas_;
    std::vector<uint8_t> pixels_;
    std::vector<CanvasRect> dirty_;
};

struct Editor {
    HeadlessControls controls;
    CompositionCanvas canvas{0x00F0F0F0};
    ObjectTemplate objectTemplate;
    EditorContext context{{}, canvas, objectTemplate, controls, nullptr};
    OffscreenView view{canvas};
    EditorCanvasEvents events{context};

    Editor() {
        canvas.SetRepaintSink(&view);
        canvas.SetEventSink(&events);
    }
    void LoadWatermarkAtSize500() {
        controls.answer = kInputs + "/wm.png";
        OnLoadWatermarkClicked(context);
        controls.size = 500;
        OnSizeChanged(context);
        view.Paint();
    }
};

inline double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Presses at (x, y) through the canvas's own hit test, then times drag steps with their
// repaint; the median goes to the counter median_ms.
inline void MeasureDragSteps(benchmark::State& state, Editor& editor, int32_t x, int32_t y) {
    editor.canvas.HandlePress(x, y);
    if (editor.context.state.isDragging != DragState::Dragging) state.SkipWithError("the press did not reach the watermark");

    std::vector<double> steps;
    int32_t offset = 0;
    for (auto _ : state) {
        offset = (offset + 7) % 60;  // small steps, so the pointer stays over the watermark
        const auto start = std::chrono::steady_clock::now();
        editor.canvas.HandleMove(x + offset, y + offset / 2, true);
        editor.view.Paint();
        const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
        steps.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    if (editor.context.state.isDragging != DragState::Dragging) state.SkipWithError("the drag ended on the way");
    if (!steps.empty()) state.counters["median_ms"] = Median(steps);
}

}  // namespace quorvane
