#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// How many bytes the GBK character that begins with `lead` takes: a byte of 0x80 or more
// starts a two-byte character.
constexpr std::size_t GbkCharacterBytes(char lead) { return static_cast<unsigned char>(lead) >= 0x80 ? 2 : 1; }

// The first maxCharacters characters of a GBK text, never cutting a character in two.
std::string_view GbkPrefix(std::string_view gbk, std::size_t maxCharacters);

// Converts GBK (code page 936) bytes to UTF-8 for display. The bytes come from a web page,
// so anything that is not valid GBK is shown as U+FFFD instead of failing.
std::string GbkToUtf8(std::string_view gbk);

}  // namespace quorvane
