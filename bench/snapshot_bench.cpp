// The canvas's Snapshot of a full-size photo against the cheapest thing that yields a
// block of the same size (a memcpy into freshly allocated memory), and the cost of one
// drag step of the watermark, which must not grow with the photo underneath.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "canvas/composition_canvas.h"
#include "storage/byte_block.h"

namespace quorvane {
namespace {

constexpr uint32_t kFaceColour = 0x00F0F0F0;

// An opaque photo with some structure, so that no pass can skip identical bytes.
SharedPicture SyntheticPhoto(int32_t width, int32_t height) {
    std::shared_ptr<Picture> photo = Picture::Allocate(width, height);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* p = photo->row(y);
        for (int32_t x = 0; x < width; ++x, p += 4) {
            p[0] = uint8_t(x * 3 + y);
            p[1] = uint8_t(x ^ y);
            p[2] = uint8_t(y * 5 - x);
            p[3] = 0;
        }
    }
    return photo;
}

// A watermark with every kind of pixel: opaque, partly and fully transparent.
SharedPicture SyntheticWatermark() {
    std::shared_ptr<Picture> mark = Picture::Allocate(600, 600);
    for (int32_t y = 0; y < 600; ++y) {
        uint8_t* p = mark->row(y);
        for (int32_t x = 0; x < 600; ++x, p += 4) {
            p[0] = 255;
            p[1] = uint8_t(x);
            p[2] = uint8_t(y);
            p[3] = uint8_t((x + y) % 300 < 44 ? 0 : (x * y) % 256);
        }
    }
    return mark;
}

// The editor's composition: the photo on layer 1 fills the drawing area, the
// watermark on layer 2 at 50 %.
struct Composition {
    CompositionCanvas canvas{kFaceColour};
    ObjectTemplate objectTemplate;
    int32_t watermarkId = 0;

    Composition(int32_t width, int32_t height, int32_t watermarkZoom) {
        canvas.SetWidth(CanvasOuterSide(width));
        canvas.SetHeight(CanvasOuterSide(height));
        objectTemplate.SetPicture(SyntheticPhoto(width, height));
        objectTemplate.SetLayer(1);
        canvas.CreateObject(objectTemplate, 0, 0, true);
        objectTemplate.SetPicture(SyntheticWatermark());
        objectTemplate.SetLayer(2);
        objectTemplate.SetZoom(watermarkZoom);
        watermarkId = canvas.CreateObject(objectTemplate, width / 3, height / 3, true);
        canvas.SetObjectTransparency(watermarkId, 50);
    }
};

// Both measured in turn within one run, so that the load of the machine falls on both.
void BM_SnapshotAgainstMemcpy24MP(benchmark::State& state) {
    Composition composition(6000, 4000, 1000);
    const size_t bytes = 54 + size_t(6000) * 4000 * 4;
    std::vector<uint8_t> source(bytes, 0x5A);
    std::chrono::duration<double> snapshotTime{}, memcpyTime{};
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        ByteBlock snapshot = composition.canvas.Snapshot(0, 0, 6002, 4002);
        benchmark::DoNotOptimize(snapshot.data());
        snapshot = ByteBlock();
        auto middle = std::chrono::steady_clock::now();
        ByteBlock copy = ByteBlock::Uninitialised(bytes);
        std::memcpy(copy.data(), source.data(), bytes);
        benchmark::DoNotOptimize(copy.data());
        copy = ByteBlock();
        auto end = std::chrono::steady_clock::now();
        snapshotTime += middle - start;
        memcpyTime += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    double runs = double(state.iterations());
    state.counters["snapshot_ms"] = snapshotTime.count() * 1000 / runs;
    state.counters["memcpy_ms"] = memcpyTime.count() * 1000 / runs;
    state.counters["ratio"] = snapshotTime.count() / memcpyTime.count();
    state.SetBytesProcessed(int64_t(bytes) * state.iterations());
}
BENCHMARK(BM_SnapshotAgainstMemcpy24MP)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// Collects what a drag step asks the screen to draw again.
class ChangedAreas : public CanvasRepaintSink {
public:
    void CanvasAreaChanged(const CanvasRect& area) override { areas.push_back(area); }
    void CanvasGeometryChanged() override {}
    std::vector<CanvasRect> areas;
};

// One drag step as the editor runs it: remove the watermark, create it again from the
// template at its zoom a few pixels on, and draw the changed areas into a screen
// image of the whole drawing area.
void BM_DragStep(benchmark::State& state) {
    const int32_t width = int32_t(state.range(0)), height = int32_t(state.range(1));
    Composition composition(width, height, 500);
    ChangedAreas changed;
    composition.canvas.SetRepaintSink(&changed);
    const ptrdiff_t stride = ptrdiff_t(width) * 4;
    std::vector<uint8_t> screen(size_t(stride) * height);
    int32_t step = 0;
    for (auto _ : state) {
        CompositionCanvas& canvas = composition.canvas;
        int32_t left = canvas.GetObjectLeft(composition.watermarkId) + (step++ % 40 < 20 ? 3 : -3);
        int32_t top = canvas.GetObjectTop(composition.watermarkId);
        canvas.RemoveObject(composition.watermarkId);
        composition.watermarkId = canvas.CreateObject(composition.objectTemplate, left, top, true);
        canvas.SetObjectTransparency(composition.watermarkId, 50);
        canvas.SetObjectLayer(composition.watermarkId, 2);
        canvas.SetObjectZoom(composition.watermarkId, 500);
        for (const CanvasRect& area : changed.areas) {
            CanvasRect clipped = area.Intersect(canvas.drawingArea());
            if (!clipped.empty())
                canvas.RenderRegion(clipped, screen.data() + clipped.y * stride + ptrdiff_t(clipped.x) * 4, stride, 255);
        }
        changed.areas.clear();
    }
    benchmark::DoNotOptimize(screen.data());
}
BENCHMARK(BM_DragStep)->Args({4000, 3000})->Args({6000, 4000})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvane

BENCHMARK_MAIN();
