/*
 * Extracts the text between two keys in GBK bytes: TextBetween finds the opening key, then the
 * closing key in the rest after it, each matched only where a character starts.
 */
#include "text_between.h"

#include <cstddef>

#include "gbk_text.h"

namespace quorvane {
namespace {

constexpr std::string_view::size_type kNotFound = std::string_view::npos;

// First occurrence of key in text that begins at a character start.
std::string_view::size_type FindAtCharacterStart(std::string_view text, std::string_view key) {
    for (std::size_t at = 0; at + key.size() <= text.size();) {
        if (text.compare(at, key.size(), key) == 0) return at;
        // A lead byte at 4 moves the search to 6, skipping its trail byte.
        at += GbkCharacterBytes(text[at]);
    }
    return kNotFound;
}

}  // namespace

std::string TextBetween(std::string_view text, std::string_view opening, std::string_view closing) {
    const auto openingAt = FindAtCharacterStart(text, opening);
    if (openingAt == kNotFound) return {};
    const std::string_view rest = text.substr(openingAt + opening.size());
    const auto closingAt = FindAtCharacterStart(rest, closing);
    if (closingAt == kNotFound) return {};
    return std::string(rest.substr(0, closingAt));
}

}  // namespace quorvane
