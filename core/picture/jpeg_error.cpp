#include "picture/jpeg_error.h"

namespace quorvane {
namespace {

[[noreturn]] void OnLibraryError(j_common_ptr info) {
    JpegErrors& errors = JpegErrorsOf(info);
    errors.format_message(info, errors.message);
    errors.Stop();
}

void IgnoreMessage(j_common_ptr, int) {}

}  // namespace

JpegErrors::JpegErrors() : jpeg_error_mgr{} {
    jpeg_std_error(this);
    error_exit = OnLibraryError;
    emit_message = IgnoreMessage;
}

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
