/*
 * Converts colours between 0x00RRGGBB values and six hex digits, and escapes multi-line text into
 * one-line option values and back. ColourText writes what ParseColour reads, and OptionValueOfText
 * writes what TextFromOptionValue reads, so both pairs survive a round trip.
 */
#include "batch/text_mark_style.h"

#include <charconv>

namespace quorvane {

std::optional<uint32_t> ParseColour(std::string_view text) {
    // Only exactly six characters are taken, so "FFF" or "0FFFFFFF" are refused even though
    // from_chars would read them.
    if (text.size() != 6) return std::nullopt;
    uint32_t colour = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), colour, 16);
    // A character that is not a hex digit stops parsing early, as in "12345G", so `end` falls
    // short and the text is refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return colour;
}

std::string ColourText(uint32_t colour) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(6, '0');
    // Fills digits from the last one backward, four bits each, so bits above the low 24 are
    // dropped; 0x00FF8000 gives "FF8000".
    for (int i = 5; i >= 0; --i, colour >>= 4) text[size_t(i)] = kDigits[colour & 0xF];
    return text;
}

std::string TextFromOptionValue(std::string_view value) {
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        // Only "\n" and "\\" are escapes. A backslash before any other character, or at the very
        // end, is copied as it is.
        if (value[i] == '\\' && i + 1 < value.size() && (value[i + 1] == 'n' || value[i + 1] == '\\')) {
            text += value[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            text += value[i];
        }
    }
    return text;
}

std::string OptionValueOfText(std::string_view text) {
    std::string value;
    for (char c : text) {
        if (c == '\n') {
            value += "\\n";
        } else if (c == '\\') {
            value += "\\\\";
        } else {
            value += c;
        }
    }
    return value;
}

}  // namespace quorvane
