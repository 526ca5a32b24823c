// DecodeBmp on 24-megapixel pictures against the least any decoder must do: allocate the
// picture and write every byte of it once (a memcpy of the same size). Run in one go, the
// ratio of their times shows how close to memory speed the row loops are.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "picture/decode_picture.h"
#include "picture/picture.h"

namespace {

constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4000;

void Put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// An uncompressed bottom-up BMP with a 40-byte header and varied pixel bytes.
std::vector<uint8_t> MakeBmp(uint16_t bits) {
    const size_t stride = (static_cast<size_t>(kWidth) * bits + 31) / 32 * 4;
    std::vector<uint8_t> bytes(54 + stride * kHeight);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(&bytes[2], static_cast<uint32_t>(bytes.size()));
    Put32(&bytes[10], 54);
    Put32(&bytes[14], 40);
    Put32(&bytes[18], kWidth);
    Put32(&bytes[22], kHeight);
    bytes[26] = 1;
    bytes[28] = static_cast<uint8_t>(bits);
    for (size_t i = 54; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 2654435761u >> 24);
    return bytes;
}

void BM_DecodeBmp(benchmark::State& state) {
    const std::vector<uint8_t> bytes = MakeBmp(static_cast<uint16_t>(state.range(0)));
    for (auto _ : state) {
        quorvane::Result<quorvane::SharedPicture> decoded = quorvane::DecodeBmp(bytes);
        if (!decoded) {
            state.SkipWithError(decoded.reason().c_str());
            break;
        }
        benchmark::DoNotOptimize(decoded.value()->data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kHeight * quorvane::Picture::kBytesPerPixel);
}
BENCHMARK(BM_DecodeBmp)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_AllocateAndCopyYardstick(benchmark::State& state) {
    const std::vector<uint8_t> source(static_cast<size_t>(kWidth) * kHeight * quorvane::Picture::kBytesPerPixel, 7);
    for (auto _ : state) {
        auto picture = quorvane::Picture::Allocate(kWidth, kHeight);
        std::memcpy(picture->data(), source.data(), picture->byteSize());
        benchmark::DoNotOptimize(picture->data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_AllocateAndCopyYardstick)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
