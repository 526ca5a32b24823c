#include "version_number.h"

#include <charconv>
#include <cstddef>
#include <string>

#include "gbk_text.h"

namespace quorvane {
namespace {

// One GBK character of the text: an ASCII byte, or a lead byte of 0x80 or more with its
// trail byte (a lead byte that ends the text stands alone).
struct Character {
    unsigned char lead = 0;
    unsigned char trail = 0;
    std::size_t size = 0;
};

Character CharacterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (GbkCharacterBytes(text[at]) == 1 || at + 1 >= text.size()) return {lead, 0, 1};
    return {lead, static_cast<unsigned char>(text[at + 1]), 2};
}

// The ASCII form of the full-width digits, point and signs (row A3 of GBK mirrors ASCII
// 0x21..0x7E at trail bytes 0xA1..0xFE), the ASCII byte itself, or 0 for anything else.
char AsciiForm(const Character& c) {
    if (c.size == 1) return c.lead < 0x80 ? static_cast<char>(c.lead) : '\0';
    if (c.lead != 0xA3 || c.trail < 0xA1) return '\0';
    const char ascii = static_cast<char>(c.trail - 0xA1 + 0x21);
    const bool numberCharacter = (ascii >= '0' && ascii <= '9') || ascii == '.' || ascii == '+' || ascii == '-';
    return numberCharacter ? ascii : '\0';
}

bool IsBlank(const Character& c) {
    if (c.size == 2) return c.lead == 0xA1 && c.trail == 0xA1;  // full-width space
    return c.lead == ' ' || c.lead == '\t' || c.lead == '\r' || c.lead == '\n';
}

}  // namespace

double ReadVersionNumber(std::string_view gbkText) {
    std::size_t at = 0;
    while (at < gbkText.size()) {
        const Character c = CharacterAt(gbkText, at);
        if (!IsBlank(c)) break;
        at += c.size;
    }

    // Collect the longest prefix of the form [sign] digits [. digits] in ASCII.
    std::string number;
    bool negative = false;
    bool signAllowed = true;
    bool pointSeen = false;
    for (; at < gbkText.size();) {
        const Character c = CharacterAt(gbkText, at);
        const char ascii = AsciiForm(c);
        if (signAllowed && (ascii == '+' || ascii == '-')) {
            negative = ascii == '-';
        } else if (ascii >= '0' && ascii <= '9') {
            number += ascii;
        } else if (ascii == '.' && !pointSeen) {
            pointSeen = true;
            number += ascii;
        } else {
            break;
        }
        signAllowed = false;
        at += c.size;
    }

    double value = 0.0;
    // Locale-independent; a lone point or an empty prefix leaves the value at 0.
    std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    return negative ? -value : value;
}

}  // namespace quorvane
