#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// A failure's reason as the window shows it, in Chinese. The storage, the decoders and the
// encoders give their reasons in English, which the command-line tools print and scripts
// read, so the window translates them here and nowhere else:
// - a fixed reason by its whole text;
// - a reason with numbers or with a library's own words by its fixed parts, keeping the
//   numbers and the library's words as they are;
// - a system error by the system's text for its error number;
// - anything else as given, behind a Chinese lead-in.
std::string ReasonInWindowLanguage(std::string_view reason);

}  // namespace quorvane
