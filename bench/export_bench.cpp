// Exporting the 24 MP photo from the window's decoded picture to a full-size JPEG against
// a plain libjpeg-turbo encode of the same pixels at the same quality and sampling, the
// least any JPEG output of that photo can cost. The whole-photo path is forced with
// --full-reencode (target: <= 1.15 x the plain encode); the path that keeps the bits
// away from the mark, from the bytes the window read at load, is shown beside it against
// the same yardstick (target: <= 0.8 x). Within each iteration the export and the plain
// encode run in alternating order, both writing a file in the output folder, so both see
// the same machine load; the counters give the median times and the median ratio, in
// wall time and in processor time.
//   export_bench [--benchmark_filter=...]   (QUORVANE_BENCH_OUTPUT: the output folder, /tmp by default)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "batch/export_photo.h"
#include "picture/decode_picture.h"
#include "picture/jpeg_metadata.h"
#include "picture/upright_decode.h"

namespace {
using namespace quorvane;

std::vector<uint8_t> ReadInput(const std::string& name) {
    std::ifstream file(std::string(QUORVANE_BENCH_INPUTS) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string OutputFolder() {
    const char* folder = std::getenv("QUORVANE_BENCH_OUTPUT");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// The yardstick: libjpeg's defaults at the photo's quality and luma sampling, the
// picture's BGRX rows handed over as they are, written to a file.
void PlainLibjpegEncode(const Picture& picture, const JpegMetadata& metadata, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(picture.width());
    info.image_height = static_cast<JDIMENSION>(picture.height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, metadata.quality, TRUE);
    info.comp_info[0].h_samp_factor = metadata.lumaSamplingH;
    info.comp_info[0].v_samp_factor = metadata.lumaSamplingV;
    jpeg_start_compress(&info, TRUE);
    constexpr int kRowsPerCall = 16;
    JSAMPROW rows[kRowsPerCall];
    while (info.next_scanline < info.image_height) {
        const JDIMENSION first = info.next_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(kRowsPerCall, info.image_height - first);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = const_cast<uint8_t*>(picture.row(static_cast<int32_t>(first + i)));
        jpeg_write_scanlines(&info, rows, count);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

template <typename Work>
double SecondsFor(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of the process, whatever threads do the work: on a shared machine wall
// time swings with the others' load, processor time much less.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

template <typename Work>
double ProcessorSecondsFor(Work&& work) {
    const double start = ProcessSeconds();
    work();
    return ProcessSeconds() - start;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_ExportVersusPlainEncode(benchmark::State& state, bool fullReencode) {
    const std::string photoPath = std::string(QUORVANE_BENCH_INPUTS) + "/photo24.jpg";
    const std::vector<uint8_t> bytes = ReadInput("photo24.jpg");
    const Result<SharedPicture> upright = DecodeUprightPicture(bytes);
    const Result<SharedPicture> watermark = DecodePicture(ReadInput("wm.png"));
    const Result<JpegMetadata> metadata = ReadJpegMetadata(bytes);
    if (!upright || !watermark || !metadata) {
        state.SkipWithError("benchmark inputs do not decode");
        return;
    }
    const SharedPicture& photo = upright.value();
    // The window keeps the bytes it read at load and exports from them.
    auto loaded = std::make_shared<ByteBlock>(ByteBlock::Uninitialised(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), loaded->data());
    const ExportRequest request{photoPath, photo, OutputFolder() + "/quorvane-export-bench.jpg", "",
                                OutputFormat::Jpeg,
                                {(photo->width() - 600) / 2, (photo->height() - 600) / 2, 1000, 50},
                                std::move(loaded)};
    BatchOptions settings;
    settings.fullReencode = fullReencode;
    const std::string plainPath = OutputFolder() + "/quorvane-export-bench-plain.jpg";
    const WritePath expected = fullReencode ? WritePath::WholePhoto : WritePath::KeptBits;

    std::vector<double> ours, plain, ratios, oursCpu, plainCpu;
    bool oursFirst = true;
    for (auto _ : state) {
        double oursSeconds = 0, plainSeconds = 0;
        auto exportPhoto = [&] {
            Result<WritePath> written = ExportPhoto(request, settings, watermark.value());
            if (!written || written.value() != expected) state.SkipWithError("export failed or took the other path");
        };
        auto plainEncode = [&] { PlainLibjpegEncode(*photo, metadata.value(), plainPath); };
        double oursProcessor = 0, plainProcessor = 0;
        const auto timed = [](auto& work, double& processor) {
            double seconds = 0;
            processor = ProcessorSecondsFor([&] { seconds = SecondsFor(work); });
            return seconds;
        };
        if (oursFirst) {
            oursSeconds = timed(exportPhoto, oursProcessor);
            plainSeconds = timed(plainEncode, plainProcessor);
        } else {
            plainSeconds = timed(plainEncode, plainProcessor);
            oursSeconds = timed(exportPhoto, oursProcessor);
        }
        oursCpu.push_back(oursProcessor);
        plainCpu.push_back(plainProcessor);
        oursFirst = !oursFirst;
        state.SetIterationTime(oursSeconds);
        ours.push_back(oursSeconds);
        plain.push_back(plainSeconds);
        ratios.push_back(oursSeconds / plainSeconds);
    }
    std::remove(request.output.c_str());
    std::remove(plainPath.c_str());
    state.counters["export_ms"] = Median(ours) * 1e3;
    state.counters["libjpeg_ms"] = Median(plain) * 1e3;
    state.counters["ratio"] = Median(ratios);
    state.counters["export_cpu_ms"] = Median(oursCpu) * 1e3;
    state.counters["libjpeg_cpu_ms"] = Median(plainCpu) * 1e3;
    state.counters["cpu_ratio"] = Median(oursCpu) / Median(plainCpu);
}

BENCHMARK_CAPTURE(BM_ExportVersusPlainEncode, whole_photo24, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4.0);
BENCHMARK_CAPTURE(BM_ExportVersusPlainEncode, kept_bits_photo24, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4.0);

}  // namespace

BENCHMARK_MAIN();
