#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Converts GBK (code page 936) bytes to UTF-8 for display. The bytes come from a web page,
// so anything that is not valid GBK is shown as U+FFFD instead of failing.
std::string GbkToUtf8(std::string_view gbk);

}  // namespace quorvane
