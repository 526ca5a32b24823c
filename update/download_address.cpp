#include "download_address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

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

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHostLabelCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsAsciiDigit(c) || c == '-' || c == '_';
}

// One dot-separated part of a host name: letters, digits, '-' and '_', at most 63, not
// beginning or ending with '-'.
bool IsHostLabel(std::string_view label) {
    return !label.empty() && label.size() <= 63 && label.front() != '-' && label.back() != '-' &&
           std::all_of(label.begin(), label.end(), IsHostLabelCharacter);
}

// A host name in ASCII (an international one in its "xn--" form), with at most one final
// dot; also covers IPv4 addresses.
bool IsHostName(std::string_view host) {
    if (host.ends_with('.')) host.remove_suffix(1);
    if (host.empty()) return false;
    for (std::size_t start = 0;;) {
        const std::size_t dot = host.find('.', start);
        if (!IsHostLabel(host.substr(start, dot - start))) return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

bool IsIpv6Literal(std::string_view bracketed) {
    if (bracketed.size() < 2 || bracketed.front() != '[' || bracketed.back() != ']') return false;
    const std::string inside(bracketed.substr(1, bracketed.size() - 2));
    in6_addr parsed{};
    return ::inet_pton(AF_INET6, inside.c_str(), &parsed) == 1;
}

bool IsPort(std::string_view port) {
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), IsAsciiDigit)) return false;
    return port.empty() || std::stoul(std::string(port)) <= 65535;
}

// host[:port]. A user name or password has no place in a download address: before the host
// it could only make the address look like another site's.
bool IsWebAuthority(std::string_view authority) {
    const std::size_t hostEnd = authority.starts_with('[') ? authority.find(']') + 1 : authority.find(':');
    if (hostEnd == 0) return false;  // '[' without ']'
    const std::string_view host = authority.substr(0, hostEnd);
    if (!(host.starts_with('[') ? IsIpv6Literal(host) : IsHostName(host))) return false;
    if (hostEnd >= authority.size()) return true;
    return authority[hostEnd] == ':' && IsPort(authority.substr(hostEnd + 1));
}

}  // namespace

bool IsOpenableDownloadAddress(std::string_view address) {
    if (std::any_of(address.begin(), address.end(), IsBlankOrControl)) return false;
    for (std::string_view scheme : std::array<std::string_view, 2>{"http://", "https://"}) {
        if (!StartsWithIgnoringCase(address, scheme)) continue;
        const std::string_view afterScheme = address.substr(scheme.size());
        return IsWebAuthority(afterScheme.substr(0, afterScheme.find_first_of("/?#")));
    }
    return false;
}

}  // namespace quorvane
