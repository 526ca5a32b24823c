// One decoder on arbitrary bytes. Built once per format, with QUORVANE_FUZZ_DECODER naming
// the decoder, so each format's code gets the fuzzer's whole attention.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz/picture_invariants.h"
#include "picture/decode_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const quorvane::Result<quorvane::SharedPicture> result = quorvane::QUORVANE_FUZZ_DECODER(std::span<const uint8_t>(data, size));
    quorvane::fuzz::CheckDecodeResult(result);
    return 0;
}
