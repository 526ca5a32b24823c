// DecodeJpeg against a plain libjpeg-turbo decode of the same bytes into 4-byte pixels,
// the least any JPEG decoder over the library can cost. The two run in alternation
// within each iteration, so both see the same machine load; the counters give the
// median time of each and the median of the per-iteration ratios (target: <= 1.1).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "picture/decode_picture.h"
#include "picture/picture.h"

namespace {

std::vector<uint8_t> ReadInput(const std::string& name) {
    std::ifstream file(std::string(QUORVANE_BENCH_INPUTS) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The yardstick: libjpeg's defaults (islow IDCT, fancy upsampling), BGRX output straight
// into a buffer allocated like the decoder's picture, a few rows per call. The inputs are
// known to be good, so libjpeg's default error handling (exit) is enough here.
std::shared_ptr<quorvane::Picture> PlainLibjpegDecode(const std::vector<uint8_t>& bytes) {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    auto picture = quorvane::Picture::Allocate(static_cast<int32_t>(info.output_width),
                                               static_cast<int32_t>(info.output_height));
    constexpr JDIMENSION kRowsPerCall = 16;
    JSAMPROW rows[kRowsPerCall];
    while (info.output_scanline < info.output_height) {
        const JDIMENSION first = info.output_scanline;
        const JDIMENSION wanted = std::min(kRowsPerCall, info.output_height - first);
        for (JDIMENSION i = 0; i < wanted; ++i) rows[i] = picture->row(static_cast<int32_t>(first + i));
        jpeg_read_scanlines(&info, rows, wanted);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return picture;
}

template <typename Decode>
double SecondsFor(Decode&& decode) {
    const auto start = std::chrono::steady_clock::now();
    decode();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_DecodeJpegVersusLibjpeg(benchmark::State& state, const char* photo) {
    const std::vector<uint8_t> bytes = ReadInput(photo);
    if (!quorvane::DecodeJpeg(bytes)) {
        state.SkipWithError("benchmark photo does not decode");
        return;
    }
    std::vector<double> ours, plain, ratios;
    bool oursFirst = true;
    for (auto _ : state) {
        double oursSeconds = 0;
        double plainSeconds = 0;
        // Alternating the order keeps either side from always running on a warm cache.
        if (oursFirst) {
            oursSeconds = SecondsFor([&] { benchmark::DoNotOptimize(quorvane::DecodeJpeg(bytes)); });
            plainSeconds = SecondsFor([&] { benchmark::DoNotOptimize(PlainLibjpegDecode(bytes)); });
        } else {
            plainSeconds = SecondsFor([&] { benchmark::DoNotOptimize(PlainLibjpegDecode(bytes)); });
            oursSeconds = SecondsFor([&] { benchmark::DoNotOptimize(quorvane::DecodeJpeg(bytes)); });
        }
        oursFirst = !oursFirst;
        state.SetIterationTime(oursSeconds);
        ours.push_back(oursSeconds);
        plain.push_back(plainSeconds);
        ratios.push_back(oursSeconds / plainSeconds);
    }
    state.counters["ours_ms"] = Median(ours) * 1e3;
    state.counters["libjpeg_ms"] = Median(plain) * 1e3;
    state.counters["ratio"] = Median(ratios);
}

BENCHMARK_CAPTURE(BM_DecodeJpegVersusLibjpeg, photo12, "photo12.jpg")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_DecodeJpegVersusLibjpeg, photo24, "photo24.jpg")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
