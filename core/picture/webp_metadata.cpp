#include "picture/webp_metadata.h"

#include <webp/demux.h>

#include <cstring>
#include <memory>

#include "picture/jpeg_icc_profile.h"

namespace quorvane {
namespace {

constexpr size_t kMaxExifPayload = 65533;  // what one APP1 marker holds, "Exif\0\0" included
constexpr uint8_t kExifHeader[6] = {'E', 'x', 'i', 'f', 0, 0};

struct FreeDemux {
    void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};

std::span<const uint8_t> Chunk(WebPDemuxer* demux, const char* fourcc) {
    WebPChunkIterator chunk;
    if (!WebPDemuxGetChunk(demux, fourcc, 1, &chunk)) return {};
    std::span<const uint8_t> bytes(chunk.chunk.bytes, chunk.chunk.size);
    WebPDemuxReleaseChunkIterator(&chunk);
    return bytes;  // points into the file's bytes, which the demuxer does not own
}

}  // namespace

WebpMetadata ReadWebpMetadata(std::span<const uint8_t> bytes) {
    WebpMetadata metadata;
    const WebPData data{bytes.data(), bytes.size()};
    std::unique_ptr<WebPDemuxer, FreeDemux> demux(WebPDemux(&data));
    if (!demux) return metadata;
    // The chunk holds the TIFF data; some writers put "Exif\0\0" before it.
    std::span<const uint8_t> exif = Chunk(demux.get(), "EXIF");
    if (exif.size() >= 6 && std::memcmp(exif.data(), kExifHeader, 6) == 0) exif = exif.subspan(6);
    if (exif.size() >= 8 && exif.size() + 6 <= kMaxExifPayload) {
        metadata.exif.assign(kExifHeader, kExifHeader + 6);
        metadata.exif.insert(metadata.exif.end(), exif.begin(), exif.end());
    }
    const std::span<const uint8_t> profile = Chunk(demux.get(), "ICCP");
    if (profile.size() <= kMaxIccProfileBytes && IccProfileDescribesRgb(profile))
        metadata.iccProfile.assign(profile.begin(), profile.end());
    return metadata;
}

}  // namespace quorvane
