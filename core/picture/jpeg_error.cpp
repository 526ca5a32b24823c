#include "picture/jpeg_error.h"

#include <jerror.h>

namespace quorvane {
namespace {

[[noreturn]] void OnLibraryError(j_common_ptr info) {
    JpegErrors& errors = JpegErrorsOf(info);
    errors.format_message(info, errors.message);
    errors.Stop();
}

void IgnoreMessage(j_common_ptr, int) {}

// Whether the scan being read carries the base of the picture: every scan of a
// sequential file, and the DC scans of a progressive one. Losing part of a later
// progressive scan only loses detail, which the common decoders show as it is.
bool ScanCarriesBase(j_common_ptr info) {
    if (!info->is_decompressor) return true;
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    return !decompress->progressive_mode || decompress->Ss == 0;
}

// Which warnings mean the picture is incomplete or damaged. Stray bytes between
// segments, an odd progression or odd scan parameters leave the picture whole and pass.
void StopOnDamage(j_common_ptr info, int level) {
    if (level >= 0) return;  // trace messages, not warnings
    JpegErrors& errors = JpegErrorsOf(info);
    switch (errors.msg_code) {
        case JWRN_JPEG_EOF:
            errors.Stop("JPEG file is truncated");
        case JWRN_HIT_MARKER:
            // The scan's data ends before its last block: what follows would be grey.
            if (ScanCarriesBase(info)) errors.Stop("JPEG picture data ends before the picture is complete");
            break;
        case JWRN_HUFF_BAD_CODE:
        case JWRN_ARITH_BAD_CODE:
        case JWRN_MUST_RESYNC:
            if (ScanCarriesBase(info)) errors.Stop("JPEG picture data is corrupt");
            break;
        default:
            break;
    }
}

}  // namespace

JpegErrors::JpegErrors() : jpeg_error_mgr{} {
    jpeg_std_error(this);
    error_exit = OnLibraryError;
    emit_message = IgnoreMessage;
}

void JpegErrors::RefuseDamagedPictureData() { emit_message = StopOnDamage; }

void JpegErrors::Stop() { std::longjmp(jump, 1); }

void JpegErrors::Stop(const char* reason) {
    ownReason = reason;
    Stop();
}

std::string JpegErrors::Reason(std::string_view libraryPrefix) const {
    if (!ownReason.empty()) return ownReason;
    return std::string(libraryPrefix) + message;
}

JpegErrors& JpegErrorsOf(j_common_ptr info) { return *static_cast<JpegErrors*>(info->err); }

}  // namespace quorvane
