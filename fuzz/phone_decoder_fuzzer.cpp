// A phone format's decoder on arbitrary bytes, with everything else that reads the same
// file: its metadata (EXIF, colour profile, orientation) and, for HEIF, the preview from
// its thumbnail. Built once per format, with QUORVANE_FUZZ_HEIF or QUORVANE_FUZZ_WEBP.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz/picture_invariants.h"
#include "picture/decode_picture.h"
#include "picture/exif_orientation.h"
#include "picture/heif_metadata.h"
#include "picture/jpeg_exif_block.h"
#include "picture/webp_metadata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
#ifdef QUORVANE_FUZZ_HEIF
    quorvane::fuzz::CheckDecodeResult(quorvane::DecodeHeif(bytes));
    const quorvane::Result<quorvane::ReducedPicture> reduced = quorvane::DecodeReducedHeif(bytes, 16);
    if (reduced) quorvane::fuzz::CheckDecodeResult(reduced->picture);
    if (const quorvane::Result<quorvane::HeifMetadata> metadata = quorvane::ReadHeifMetadata(bytes)) {
        if (metadata->orientation < 1 || metadata->orientation > 8) std::abort();
        if (metadata->exif.size() > quorvane::kMaxExifPayloadBytes) std::abort();
    }
#else
    quorvane::fuzz::CheckDecodeResult(quorvane::DecodeWebp(bytes));
    const quorvane::WebpMetadata metadata = quorvane::ReadWebpMetadata(bytes);
    if (metadata.exif.size() > quorvane::kMaxExifPayloadBytes) std::abort();
    quorvane::fuzz::pixelSum = static_cast<uint32_t>(quorvane::FindExifOrientation(metadata.exif).value);
#endif
    return 0;
}
