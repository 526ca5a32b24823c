// Eight marked previews of the shared photos (photo12 and photo24 by turns), one after
// the other on one thread, as the folder dialog shows the first photos of a folder:
// the time for all eight (target: <= 1.5 s). The argument is the preview's longer side.

#include <benchmark/benchmark.h>

#include <string>

#include "batch/mark_preview.h"
#include "picture/decode_picture.h"
#include "picture/picture_file.h"

namespace {
using namespace quorvane;

void BM_EightPreviews(benchmark::State& state) {
    const std::string inputs = QUORVANE_BENCH_INPUTS;
    const Result<SharedPicture> watermark = ReadPictureFile(inputs + "/wm.png", DecodePicture);
    if (!watermark) {
        state.SkipWithError("the benchmark watermark does not decode");
        return;
    }
    BatchOptions options;
    options.sizeMode = SizeMode::ShortSideFraction;
    options.fraction = 0.3;
    options.marginX = options.marginY = {0, 3};
    const int32_t side = static_cast<int32_t>(state.range(0));
    for (auto _ : state)
        for (int i = 0; i < 8; ++i) {
            const std::string photo = inputs + (i % 2 == 0 ? "/photo12.jpg" : "/photo24.jpg");
            Result<SharedPicture> preview = MarkedPreview(photo, options, watermark.value(), side);
            if (!preview) state.SkipWithError(preview.reason().c_str());
            benchmark::DoNotOptimize(preview);
        }
}

BENCHMARK(BM_EightPreviews)->Arg(400)->Arg(800)->Arg(1200)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
