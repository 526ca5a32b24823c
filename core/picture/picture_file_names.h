#pragma once

#include <array>
#include <string_view>

namespace quorvane {

// The name endings (lower case, without the dot) of the picture files that are offered
// and picked out of folders: by the open dialog, a drop on the view and the folder run.
// They only pick files out; a picture's format is read from its bytes.
inline constexpr std::array<std::string_view, 12> kPictureFileSuffixes = {
    "bmp", "jpg", "jpeg", "jpe", "jfif", "gif", "png", "heic", "heif", "hif", "avif", "webp"};

}  // namespace quorvane
