#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quorvane {

// The name endings of the picture files the editor opens, the same for the open dialog
// and for a drop on the view. They only pick files out; a picture's format is read
// from its bytes.
inline constexpr std::array<std::string_view, 7> kPictureFileSuffixes = {"bmp", "jpg", "jpeg", "jpe",
                                                                         "jfif", "gif", "png"};

// The open dialog's filter: every ending under the one description.
std::string OpenPictureFilter();

// Whether the name ends in one of the endings, in any mix of cases.
bool IsPictureFileName(std::string_view fileName);

}  // namespace quorvane
