#include "picture/jpeg_metadata.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "picture/jpeg_quality.h"

namespace quorvane {
namespace {

constexpr int kExifMarker = JPEG_APP0 + 1;
constexpr int kIccMarker = JPEG_APP0 + 2;
constexpr uint8_t kExifSignature[6] = {'E', 'x', 'i', 'f', 0, 0};

struct ErrorHooks {
    jpeg_error_mgr errors;  // first member: libjpeg hands back a jpeg_error_mgr*
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnLibraryError(j_common_ptr info) {
    auto* hooks = reinterpret_cast<ErrorHooks*>(info->err);
    hooks->errors.format_message(info, hooks->message);
    std::longjmp(hooks->jump, 1);
}

void IgnoreMessage(j_common_ptr, int) {}

struct HeaderSession {
    jpeg_decompress_struct info{};
    ErrorHooks hooks{};
    JOCTET* icc = nullptr;  // from jpeg_read_icc_profile, which allocates with malloc
    unsigned iccLength = 0;

    HeaderSession() {
        info.err = jpeg_std_error(&hooks.errors);
        hooks.errors.error_exit = OnLibraryError;
        hooks.errors.emit_message = IgnoreMessage;
    }
    ~HeaderSession() {
        std::free(icc);
        jpeg_destroy_decompress(&info);
    }
    HeaderSession(const HeaderSession&) = delete;
    HeaderSession& operator=(const HeaderSession&) = delete;
};

// Only trivially destructible locals after setjmp: the jump skips no destructor.
bool ReadHeader(HeaderSession& session, std::span<const uint8_t> bytes) {
    if (setjmp(session.hooks.jump)) return false;
    jpeg_create_decompress(&session.info);
    jpeg_save_markers(&session.info, kExifMarker, 0xFFFF);
    jpeg_save_markers(&session.info, kIccMarker, 0xFFFF);
    jpeg_mem_src(&session.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&session.info, TRUE);
    if (!jpeg_read_icc_profile(&session.info, &session.icc, &session.iccLength)) {
        session.icc = nullptr;
        session.iccLength = 0;
    }
    return true;
}

// The profile header's data colour space field, at byte 16.
bool DescribesRgb(const uint8_t* profile, unsigned length) {
    return length >= 20 && std::memcmp(profile + 16, "RGB ", 4) == 0;
}

}  // namespace

JpegMetadata ReadJpegMetadata(std::span<const uint8_t> bytes) {
    JpegMetadata metadata;
    HeaderSession session;
    if (!ReadHeader(session, bytes)) {
        metadata.error = session.hooks.message;
        return metadata;
    }
    const jpeg_decompress_struct& info = session.info;

    if (const JQUANT_TBL* luma = info.quant_tbl_ptrs[0]) {
        uint16_t lumaTable[64];
        uint16_t chromaTable[64];
        std::span<const uint16_t> chroma;
        for (int i = 0; i < 64; ++i) lumaTable[i] = luma->quantval[i];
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
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker != kExifMarker || marker->data_length < sizeof kExifSignature ||
            std::memcmp(marker->data, kExifSignature, sizeof kExifSignature) != 0)
            continue;
        metadata.exif.assign(marker->data, marker->data + marker->data_length);
        break;
    }
    if (session.icc && DescribesRgb(session.icc, session.iccLength))
        metadata.iccProfile.assign(session.icc, session.icc + session.iccLength);
    return metadata;
}

}  // namespace quorvane
