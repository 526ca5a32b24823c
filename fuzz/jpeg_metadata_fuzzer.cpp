// The header reading that decides what a JPEG output keeps of its input: the quality, the
// sampling, the EXIF block and the colour profile put together from its chunks.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "picture/exif_tiff.h"
#include "picture/jpeg_exif_block.h"
#include "picture/jpeg_icc_profile.h"
#include "picture/jpeg_metadata.h"

namespace {

uint32_t BigEndian32(const std::vector<uint8_t>& bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// A profile handed on must be one whole profile: its size field names exactly its bytes.
void CheckProfile(const std::vector<uint8_t>& profile) {
    if (profile.empty()) return;
    if (profile.size() < 128 || profile.size() > quorvane::kMaxIccProfileBytes) std::abort();
    if (BigEndian32(profile) != profile.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    CheckProfile(quorvane::FindJpegIccProfile(bytes));
    const quorvane::Result<quorvane::JpegMetadata> metadata = quorvane::ReadJpegMetadata(bytes);
    if (!metadata) {
        if (metadata.reason().empty()) std::abort();
        return 0;
    }
    const quorvane::JpegMetadata& read = metadata.value();
    if (read.quality < 0 || read.quality > 100) std::abort();
    if (read.lumaSamplingH < 1 || read.lumaSamplingH > 4 || read.lumaSamplingV < 1 || read.lumaSamplingV > 4)
        std::abort();
    if (!read.exif.empty() && (!quorvane::IsReadableExif(read.exif) || read.exif.size() > 65533)) std::abort();
    CheckProfile(read.iccProfile);
    return 0;
}
