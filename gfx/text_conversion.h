#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace quorvane {

// The program keeps its texts as UTF-8; Qt draws and looks fonts up in UTF-16. These are
// the layer's only crossings between the two, and they are exact inverses for valid text.

// UTF-16 form of a UTF-8 text. The result is NUL-terminated (QString::utf16), and a NUL
// inside the text ends it for every drawing call. Malformed UTF-8 becomes U+FFFD.
QString ToWideText(std::string_view text);

// UTF-8 form of a NUL-terminated UTF-16 text; empty for null.
std::string FromWideText(const char16_t* text);

}  // namespace quorvane
