#pragma once

#include <string_view>

namespace quorvane {

// Reads a decimal number from the start of a GBK text, as a published version value is
// meant: leading blanks are skipped, full-width digits, point and signs count as their
// ASCII forms, and reading stops at the first character that cannot continue the number
// (so "1.0.2" reads as 1.0 and "1.1 beta" as 1.1). No number at the start reads as 0.
double ReadVersionNumber(std::string_view gbkText);

}  // namespace quorvane
