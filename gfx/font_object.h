#pragma once

#include <QFont>
#include <cstdint>
#include <string_view>

#include "drawing_object.h"
#include "graphics_unit.h"

namespace quorvane {

// Font style bits.
enum FontStyle : int32_t {
    kFontStyleRegular = 0,
    kFontStyleBold = 1,
    kFontStyleItalic = 2,
    kFontStyleUnderline = 4,
    kFontStyleStrikeout = 8,
};

// A font: family, size and style.
class FontObject : public DrawingObject<QFont> {
public:
    FontObject() = default;
    ~FontObject();
    FontObject(FontObject&&) noexcept = default;
    FontObject& operator=(FontObject&&) noexcept = default;

    // Releases the font; false at once, status untouched, when empty.
    bool Delete();

    // Makes a font of the installed family `familyName` (substitutes included, see
    // font_substitution.h), em size `emSize` in `unit` (world units, which are pixels,
    // when omitted) and `style` bits. An unknown family leaves the object as it was with
    // a failure status, as do a size that is not positive and the display unit, which
    // has no meaning for text. Em sizes are rounded to whole pixels.
    bool CreateFromName(std::string_view familyName, float emSize,
                        int32_t style = kFontStyleRegular, int32_t unit = kUnitWorld);
};

}  // namespace quorvane
