#pragma once

#include <QTextOption>
#include <cstdint>

#include "drawing_object.h"

namespace quorvane {

// Layout flags a string format is made with.
enum StringFormatFlags : int32_t {
    kStringFormatDirectionRightToLeft = 0x0001,
    kStringFormatMeasureTrailingSpaces = 0x0800,
    kStringFormatNoWrap = 0x1000,
    kStringFormatNoClip = 0x4000,
};

// How text is laid out in its layout rectangle: the Qt text option, and whether drawing
// is clipped to the rectangle.
struct TextFormat {
    QTextOption option;
    bool clip = true;
};

// A string format. An empty object stands for the default layout: left to right,
// top-left aligned, wrapped at word boundaries and clipped to the layout rectangle.
class StringFormatObject : public DrawingObject<TextFormat> {
public:
    StringFormatObject() = default;
    ~StringFormatObject();
    StringFormatObject(StringFormatObject&&) noexcept = default;
    StringFormatObject& operator=(StringFormatObject&&) noexcept = default;

    // The layout a format with `flags` gives; the default layout for 0. Flags other than
    // those of StringFormatFlags change nothing in drawing.
    static TextFormat FormatForFlags(int32_t flags);

    // Releases the format; false at once, status untouched, when empty.
    bool Delete();

    // Replaces the format with one of `flags`. The language picks nothing: Qt chooses
    // shaping and digits from the text itself.
    bool CreateFormat(int32_t flags = 0, int16_t language = 0);
};

}  // namespace quorvane
