/*
 * Pulls the EXIF and ICCP chunks out of WebP bytes with libwebp's demuxer and turns them into what
 * an output keeps: EXIF through ExifPayloadFromTiff, the profile copied only when it fits and
 * describes RGB. Bytes the demuxer cannot parse give empty metadata.
 */
#include "picture/webp_metadata.h"

#include <webp/demux.h>

#include <memory>

#include "picture/jpeg_exif_block.h"
#include "picture/jpeg_icc_profile.h"

namespace quorvane {
namespace {

struct FreeDemux {
    void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};

std::span<const uint8_t> Chunk(WebPDemuxer* demux, const char* fourcc) {
    WebPChunkIterator chunk;
    // Only the first chunk of that name is taken; a file without one gives an empty span.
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
    metadata.exif = ExifPayloadFromTiff(Chunk(demux.get(), "EXIF"));
    const std::span<const uint8_t> profile = Chunk(demux.get(), "ICCP");
    if (profile.size() <= kMaxIccProfileBytes && IccProfileDescribesRgb(profile))
        metadata.iccProfile.assign(profile.begin(), profile.end());
    return metadata;
}

}  // namespace quorvane
