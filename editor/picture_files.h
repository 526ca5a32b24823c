#pragma once

#include <string>
#include <string_view>

#include "picture/picture_file_names.h"

namespace quorvane {

// The open dialog's filter: every ending under the one description.
std::string OpenPictureFilter();

// Whether the name ends in one of the endings, in any mix of cases.
bool IsPictureFileName(std::string_view fileName);

}  // namespace quorvane
