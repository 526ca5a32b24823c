/*
 * Reads the version page: the body is cut at its first zero byte, and the marked block and key
 * values are found with TextBetween.
 */
#include "version_page.h"

#include "text_between.h"
#include "version_number.h"

namespace quorvane {

std::string_view VersionPageText(std::string_view body) {
    return body.substr(0, body.find('\0'));
}

std::string VersionBlock(std::string_view pageText) {
    return TextBetween(pageText, kBlockStartMark, kBlockEndMark);
}

std::string VersionValue(std::string_view block, std::string_view key) {
    return TextBetween(block, key, kValueEnd);
}

bool IsNewerVersion(std::string_view latestValue, std::string_view currentVersion) {
    constexpr double kMargin = 0.0000001;
    // Values of 1.2 and 1.1 differ by about 0.1, so they prompt; equal values do not.
    return ReadVersionNumber(latestValue) - ReadVersionNumber(currentVersion) > kMargin;
}

}  // namespace quorvane
