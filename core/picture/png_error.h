#pragma once

#include <png.h>

#include <csetjmp>
#include <string>
#include <string_view>

namespace quorvane {

// How libpng's errors reach the code that called it, for decoding and encoding alike.
// libpng reports an error by calling the error function, which must not return: here it
// keeps the library's message and jumps back into the RunPngStep that called the
// library, which then answers false. Warnings are about chunks libpng has already
// dropped or repaired, and are dropped.
//
// Pass one of these as the error pointer when creating a libpng struct, with
// OnPngError and IgnorePngWarning as its functions.
struct PngErrors {
    // Why the last step failed: ownReason when our code stopped it, else libpng's
    // message after `libraryPrefix`.
    std::string Reason(std::string_view libraryPrefix) const;

    std::string ownReason;
    std::string message;
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message);
void IgnorePngWarning(png_structp png, png_const_charp message);

// For our own callbacks that must stop the library (the input ran out, a write failed):
// ends the running step with `reason` as its ownReason; without one, ownReason is left
// as the callback set it (or empty, when the caller knows why it stopped).
// Whoever calls this must hold no object with a destructor, as the jump skips it.
[[noreturn]] void StopPng(png_structp png, std::string_view reason = {});

// Runs `step`, whose libpng calls report their errors through OnPngError; false when one
// did and the step was cut short. A step keeps only trivially destructible locals,
// since the jump skips their destructors; whatever owns memory lives outside it.
template <typename Step>
bool RunPngStep(png_structp png, Step&& step) {
    if (setjmp(png_jmpbuf(png))) return false;
    step();
    return true;
}

}  // namespace quorvane
