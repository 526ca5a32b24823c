// Processor time of a JPEG output that keeps what lies away from the watermark, on the
// shared photos with the shared watermark at half size in a corner: carrying the other
// MCUs' bits over against coding every block again (the coefficient path), whole, and
// split into reading the file (the scan as far as the change reaches, or every
// coefficient), the changed MCUs (excerpt, decode, compose, encode, blocks back) and
// writing the output (bits copied, or every block coded). Opening, before the reading,
// reads the header and takes the stuffing out of a sequential file's scan.

#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "batch/kept_blocks_output.h"
#include "encode/jpeg_block_edit.h"
#include "picture/decode_picture.h"
#include "picture/jpeg_metadata.h"

namespace {
using namespace quorvane;

std::vector<uint8_t> ReadInput(const std::string& name) {
    std::ifstream file(std::string(QUORVANE_BENCH_INPUTS) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const std::string kOutput = "/tmp/quorvane-jpeg-blocks-bench.jpg";

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

BatchOptions MarkOptions(Anchor anchor) {
    BatchOptions options;
    options.zoom = 500;
    options.transparency = 50;
    options.anchor = anchor;
    return options;
}

// The whole output as the batch writes it.
void WholeOutput(benchmark::State& state, const std::string& photo, Anchor anchor, bool everyCoefficient) {
    const std::vector<uint8_t> bytes = ReadInput(photo);
    const JpegMetadata metadata = ReadJpegMetadata(bytes).value();
    const SharedPicture watermark = DecodePicture(ReadInput("wm.png")).value();
    BatchOptions options = MarkOptions(anchor);
    const WritePath expected = everyCoefficient ? WritePath::KeptBlocks : WritePath::KeptBits;
    for (auto _ : state) {
        Result<std::optional<WritePath>> written =
            everyCoefficient ? WriteKeepingBlocks(bytes, metadata, options, watermark, kOutput,
                                                  nullptr, JpegBlockEditor::Reading::EveryCoefficient)
                             : WriteKeepingBlocks(bytes, metadata, options, watermark, kOutput);
        if (!written || written.value() != expected) state.SkipWithError("the path asked for was not taken");
    }
}

// The editor's steps one by one, for a change of the watermark's size in the corner.
void Steps(benchmark::State& state, const std::string& photo, Anchor anchor, bool everyCoefficient) {
    const std::vector<uint8_t> bytes = ReadInput(photo);
    const SharedPicture watermark = DecodePicture(ReadInput("wm.png")).value();
    const int32_t markWidth = watermark->width() / 2, markHeight = watermark->height() / 2;
    const auto reading = everyCoefficient ? JpegBlockEditor::Reading::EveryCoefficient : JpegBlockEditor::Reading::KeepingBits;
    double opened = 0, read = 0, changed = 0, written = 0;
    for (auto _ : state) {
        const double start = ProcessorSeconds();
        auto editor = std::move(JpegBlockEditor::Open(bytes)).value();
        const double afterOpen = ProcessorSeconds();
        const CanvasRect area = anchor == Anchor::TopLeft
                                    ? CanvasRect{16, 16, markWidth, markHeight}
                                    : CanvasRect{editor->width() - markWidth - 16, editor->height() - markHeight - 16,
                                                 markWidth, markHeight};
        if (!editor->ReadBlocks(area, reading)) state.SkipWithError("cannot read");
        const double afterRead = ProcessorSeconds();
        if (!editor->Repaint(area, [](const SharedPicture& part, const CanvasRect&) { return Result<SharedPicture>(part); }))
            state.SkipWithError("cannot repaint");
        const double afterChange = ProcessorSeconds();
        AtomicFileWriter writer;
        if (!writer.Open(kOutput) || !editor->Write({}, writer) || !writer.Commit()) state.SkipWithError("cannot write");
        const double end = ProcessorSeconds();
        if (editor->CopiesBits() == everyCoefficient) state.SkipWithError("the path asked for was not taken");
        opened += afterOpen - start;
        read += afterRead - afterOpen;
        changed += afterChange - afterRead;
        written += end - afterChange;
    }
    const auto perFile = [&](double seconds) { return seconds * 1e3 / double(state.iterations()); };
    state.counters["open_ms"] = perFile(opened);
    state.counters["read_ms"] = perFile(read);
    state.counters["changed_ms"] = perFile(changed);
    state.counters["write_ms"] = perFile(written);
}

#define QUORVANE_JPEG_BENCH(photo, anchor)                                                                             \
    BENCHMARK_CAPTURE(WholeOutput, photo##_##anchor##_bits, std::string(#photo ".jpg"), Anchor::anchor, false)         \
        ->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);                                                      \
    BENCHMARK_CAPTURE(WholeOutput, photo##_##anchor##_coefficients, std::string(#photo ".jpg"), Anchor::anchor, true)  \
        ->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);                                                      \
    BENCHMARK_CAPTURE(Steps, photo##_##anchor##_bits, std::string(#photo ".jpg"), Anchor::anchor, false)               \
        ->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);                                                      \
    BENCHMARK_CAPTURE(Steps, photo##_##anchor##_coefficients, std::string(#photo ".jpg"), Anchor::anchor, true)        \
        ->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)

QUORVANE_JPEG_BENCH(photo24, BottomRight);
QUORVANE_JPEG_BENCH(photo24, TopLeft);
QUORVANE_JPEG_BENCH(photo12, BottomRight);
QUORVANE_JPEG_BENCH(photo12, TopLeft);

}  // namespace

BENCHMARK_MAIN();
