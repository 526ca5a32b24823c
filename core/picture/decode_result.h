#pragma once

#include <string>
#include <utility>

#include "picture/picture.h"

namespace quorvane {

// The outcome of decoding: a picture, or none and a short reason that the editor can
// show to the user ("truncated file", "picture is 40000 pixels wide; the limit is 32767").
struct DecodeResult {
    SharedPicture picture;
    std::string error;

    static DecodeResult Ok(SharedPicture picture) { return {std::move(picture), {}}; }
    static DecodeResult Fail(std::string reason) { return {nullptr, std::move(reason)}; }

    explicit operator bool() const { return picture != nullptr; }
};

}  // namespace quorvane
