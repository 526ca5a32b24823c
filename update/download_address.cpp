#include "download_address.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace quorvane {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool IsBlankOrControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
}

}  // namespace

bool IsOpenableDownloadAddress(std::string_view address) {
    if (std::any_of(address.begin(), address.end(), IsBlankOrControl)) return false;
    for (std::string_view scheme : std::array<std::string_view, 2>{"http://", "https://"}) {
        if (!StartsWithIgnoringCase(address, scheme)) continue;
        const std::string_view afterScheme = address.substr(scheme.size());
        // A host must follow: "http://" alone or "http:///path" names no web server.
        return !afterScheme.empty() && afterScheme.front() != '/' && afterScheme.front() != '?' &&
               afterScheme.front() != '#';
    }
    return false;
}

}  // namespace quorvane
