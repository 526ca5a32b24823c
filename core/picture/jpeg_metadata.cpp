/*
 * Reads a JPEG's header with libjpeg and gathers what an output keeps. The quality is estimated
 * from the quantisation tables, and the sampling comes from the first component. EXIF and the ICC
 * profile are taken from the file's bytes by their own segment walks, not from libjpeg.
 */
#include "picture/jpeg_metadata.h"

#include <cstring>
#include <utility>

#include "picture/jpeg_error.h"
#include "picture/jpeg_exif_block.h"
#include "picture/jpeg_icc_profile.h"
#include "picture/jpeg_quality.h"

namespace quorvane {
namespace {

// libjpeg's header reading, with no marker saved: the metadata is taken from the file's
// bytes in place, so a file of many large markers costs no second copy of them.
struct HeaderSession {
    jpeg_decompress_struct info{};
    JpegErrors errors;

    HeaderSession() { info.err = &errors; }
    ~HeaderSession() { jpeg_destroy_decompress(&info); }
    HeaderSession(const HeaderSession&) = delete;
    HeaderSession& operator=(const HeaderSession&) = delete;
};

}  // namespace

Result<JpegMetadata> ReadJpegMetadata(std::span<const uint8_t> bytes) {
    HeaderSession session;
    jpeg_decompress_struct& info = session.info;
    const bool headerRead = RunJpegStep(session.errors, [&] {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
    });
    // An empty prefix gives libjpeg's message as it stands.
    if (!headerRead) return Fail(session.errors.Reason(""));

    JpegMetadata metadata;
    // Without table 0 no estimate is made, and quality stays 0.
    if (const JQUANT_TBL* luma = info.quant_tbl_ptrs[0]) {
        // The tables are copied into plain uint16_t arrays, the form EstimateJpegQuality takes.
        uint16_t lumaTable[64];
        uint16_t chromaTable[64];
        std::span<const uint16_t> chroma;
        for (int i = 0; i < 64; ++i) lumaTable[i] = luma->quantval[i];
        // Chroma counts only with three or more components, so a one-component grey file is judged
        // by luma alone even if a second table is present.
        if (const JQUANT_TBL* table = info.quant_tbl_ptrs[1]; table && info.num_components >= 3) {
            for (int i = 0; i < 64; ++i) chromaTable[i] = table->quantval[i];
            chroma = chromaTable;
        }
        metadata.quality = EstimateJpegQuality(lumaTable, chroma);
    }
    if (info.num_components >= 1 && info.comp_info) {
        metadata.lumaSamplingH = info.comp_info[0].h_samp_factor;
        metadata.lumaSamplingV = info.comp_info[0].v_samp_factor;
    }
    // The span points into `bytes`, so it is copied to outlive the call.
    const std::span<const uint8_t> exif = FindJpegExifBlock(bytes);
    metadata.exif.assign(exif.begin(), exif.end());
    // A grey or CMYK profile fails this check and is dropped, leaving iccProfile empty.
    if (std::vector<uint8_t> profile = FindJpegIccProfile(bytes); IccProfileDescribesRgb(profile))
        metadata.iccProfile = std::move(profile);
    return metadata;
}

}  // namespace quorvane
