/*
 * Converts text between UTF-8 strings and Qt's UTF-16 form, both directions passing through
 * QString.
 */
#include "text_conversion.h"

namespace quorvane {

QString ToWideText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromWideText(const char16_t* text) {
    if (text == nullptr) return {};
    return QString::fromUtf16(text).toStdString();
}

}  // namespace quorvane
