/*
 * Carries libpng's failures back through the error pointer: OnPngError keeps libpng's message,
 * StopPng an optional own reason, and both longjmp to the step's setjmp.
 */
#include "picture/png_error.h"

namespace quorvane {
namespace {

PngErrors& ErrorsOf(png_structp png) { return *static_cast<PngErrors*>(png_get_error_ptr(png)); }

}  // namespace

std::string PngErrors::Reason(std::string_view libraryPrefix) const {
    // A reason our own callback gave outranks libpng's message.
    if (!ownReason.empty()) return ownReason;
    return std::string(libraryPrefix) + message;
}

void OnPngError(png_structp png, png_const_charp message) {
    ErrorsOf(png).message = message;
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

void StopPng(png_structp png, std::string_view reason) {
    if (!reason.empty()) ErrorsOf(png).ownReason = reason;
    png_longjmp(png, 1);
}

}  // namespace quorvane
