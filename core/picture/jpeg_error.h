#pragma once

#include <csetjmp>
#include <cstdio>
#include <string>
#include <string_view>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace quorvane {

// How libjpeg's errors reach the code that called it, for decoding, header reading and
// encoding alike. libjpeg reports an error by calling error_exit, which must not return:
// here it keeps the library's message and jumps back into the RunJpegStep that called
// the library, which then answers false. Warnings are dropped unless the owner asks for
// damaged picture data to be refused (RefuseDamagedPictureData).
//
// Point a libjpeg struct's `err` at one of these before creating it.
struct JpegErrors : jpeg_error_mgr {
    JpegErrors();
    JpegErrors(const JpegErrors&) = delete;
    JpegErrors& operator=(const JpegErrors&) = delete;

    // For our own callbacks that must stop the library (a limit reached, a write that
    // failed): ends the running step with `ownReason` as its reason. Whoever sets
    // ownReason and calls this must hold no object with a destructor, as the jump skips it.
    [[noreturn]] void Stop();
    [[noreturn]] void Stop(const char* reason);

    // For decoding pixels: libjpeg's warnings that picture data is missing or corrupt
    // stop the step with a reason, instead of letting libjpeg paint the gap grey and
    // report success.
    void RefuseDamagedPictureData();

    // Why the last step failed: ownReason when our code stopped it, else libjpeg's
    // message after `libraryPrefix`.
    std::string Reason(std::string_view libraryPrefix) const;

    std::jmp_buf jump;
    std::string ownReason;
    char message[JMSG_LENGTH_MAX] = {};
};

// The JpegErrors of a libjpeg struct, from inside a callback.
JpegErrors& JpegErrorsOf(j_common_ptr info);

// Runs `step`, whose libjpeg calls report their errors to `errors`; false when one did
// and the step was cut short. A step keeps only trivially destructible locals, since the
// jump skips their destructors; whatever owns memory lives outside it.
template <typename Step>
bool RunJpegStep(JpegErrors& errors, Step&& step) {
    if (setjmp(errors.jump)) return false;
    step();
    return true;
}

}  // namespace quorvane
