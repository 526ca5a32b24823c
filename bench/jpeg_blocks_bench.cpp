// Where the time of a JPEG output that keeps its blocks goes, on the shared photos with
// the shared watermark at half size, centred: reading the coefficients, the mark's
// rectangle (excerpt, decode, compose, encode, blocks back) and writing every block.
// The mark's share is the whole path's time less the other two.

#include <benchmark/benchmark.h>

#include <cstdio>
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

void ReadCoefficients(benchmark::State& state, const std::string& photo) {
    const std::vector<uint8_t> bytes = ReadInput(photo);
    for (auto _ : state) benchmark::DoNotOptimize(JpegBlockEditor::Open(bytes));
}

void WriteAllBlocks(benchmark::State& state, const std::string& photo) {
    const std::vector<uint8_t> bytes = ReadInput(photo);
    auto editor = std::move(JpegBlockEditor::Open(bytes)).value();
    for (auto _ : state) {
        AtomicFileWriter writer;
        if (!writer.Open(kOutput) || !editor->Write({}, writer) || !writer.Commit()) state.SkipWithError("write failed");
    }
}

void WholeBlockPath(benchmark::State& state, const std::string& photo) {
    const std::vector<uint8_t> bytes = ReadInput(photo);
    const JpegMetadata metadata = ReadJpegMetadata(bytes).value();
    const SharedPicture watermark = DecodePicture(ReadInput("wm.png")).value();
    BatchOptions options;
    options.zoom = 500;
    options.transparency = 50;
    options.anchor = Anchor::Centre;
    for (auto _ : state) {
        Result<bool> written = WriteKeepingBlocks(bytes, metadata, options, watermark, kOutput);
        if (!written || !written.value()) state.SkipWithError("block path not taken");
    }
}

BENCHMARK_CAPTURE(ReadCoefficients, photo12, std::string("photo12.jpg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteAllBlocks, photo12, std::string("photo12.jpg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeBlockPath, photo12, std::string("photo12.jpg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadCoefficients, photo24, std::string("photo24.jpg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteAllBlocks, photo24, std::string("photo24.jpg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeBlockPath, photo24, std::string("photo24.jpg"))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
