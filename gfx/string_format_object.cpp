/*
 * Turns layout flags into a TextFormat held as the object's native handle; CreateFormat replaces
 * whatever was held, while Delete and the destructor release it. FormatForFlags is static and
 * reads each option from its own flag bit, so flags combine freely and unknown bits are ignored.
 */
#include "string_format_object.h"

#include "drawing_state.h"

namespace quorvane {

StringFormatObject::~StringFormatObject() { Delete(); }

TextFormat StringFormatObject::FormatForFlags(int32_t flags) {
    TextFormat format;
    format.option.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A word longer than the line is broken rather than left to run out of the box.
    format.option.setWrapMode((flags & kStringFormatNoWrap) != 0
                                  ? QTextOption::NoWrap
                                  : QTextOption::WrapAtWordBoundaryOrAnywhere);
    if ((flags & kStringFormatDirectionRightToLeft) != 0) {
        format.option.setTextDirection(Qt::RightToLeft);
    }
    if ((flags & kStringFormatMeasureTrailingSpaces) != 0) {
        format.option.setFlags(QTextOption::IncludeTrailingSpaces);
    }
    // Clipping stays on unless kStringFormatNoClip is set; flags 0x5000, for example, give no
    // wrapping and no clipping.
    format.clip = (flags & kStringFormatNoClip) == 0;
    return format;
}

bool StringFormatObject::Delete() {
    if (GetNativeHandle() == nullptr) return false;
    SetNativeHandle(nullptr);
    return StoreStatus(kStatusOk);
}

bool StringFormatObject::CreateFormat(int32_t flags, int16_t /*language*/) {
    SetNativeHandle(std::make_unique<TextFormat>(FormatForFlags(flags)));
    return StoreStatus(kStatusOk);
}

}  // namespace quorvane
