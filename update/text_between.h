#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// The part of text between the first occurrence of opening and the first occurrence of
// closing after it. Texts are GBK bytes: a byte of 0x80 or more starts a two-byte
// character, and occurrences count only where a character starts, so a key never matches
// the trail byte of one character plus the bytes that follow it. The result is empty when
// opening does not occur, when closing does not follow it, or when closing follows it at
// once.
std::string TextBetween(std::string_view text, std::string_view opening, std::string_view closing);

}  // namespace quorvane
