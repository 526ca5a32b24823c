#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// How a line or a few lines of text are drawn into a watermark picture; the picture
// then goes wherever a loaded watermark goes. Colours are 0x00RRGGBB, as RRGGBB is
// written on the command line and in presets.
struct TextMarkStyle {
    std::string text;       // lines split at '\n'
    std::string family;     // an installed font family; "" for the first of MarkFontFamilies
    int32_t pixelSize = 96;
    bool bold = false;
    uint32_t colour = 0x00FFFFFF;
    int32_t outline = 0;    // width in pixels of a rim around each letter; 0 for none
    uint32_t outlineColour = 0;
    bool shadow = false;    // a soft dark shadow below and to the right
    bool operator==(const TextMarkStyle&) const = default;
};

// "RRGGBB" (hex digits of either case) as 0x00RRGGBB; nothing for anything else.
std::optional<uint32_t> ParseColour(std::string_view text);
// 0x00RRGGBB as "RRGGBB", upper case, as ParseColour reads it.
std::string ColourText(uint32_t colour);

// Text as an option or a preset's one-line value gives it: "\n" breaks the line and
// "\\" is a backslash; any other backslash stays as it is.
std::string TextFromOptionValue(std::string_view value);
// The option value that TextFromOptionValue turns back into `text`.
std::string OptionValueOfText(std::string_view text);

}  // namespace quorvane
