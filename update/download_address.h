#pragma once

#include <string_view>

namespace quorvane {

// Whether an address named by the version page may be handed to the system's opener. The
// page is fetched without any authentication, so only a web address is accepted: an http
// or https scheme (any letter case), a host name in ASCII or an IPv6 address in brackets,
// an optional port, and no blanks or control characters that could smuggle a second
// argument or a different target to the opener. File paths, other schemes, user names in
// the address and empty values are refused. Whatever follows the host is the opener's to
// encode, so every address accepted here can be opened.
bool IsOpenableDownloadAddress(std::string_view address);

}  // namespace quorvane
