#pragma once

#include <string_view>

namespace quorvane {

// Whether an address named by the version page may be handed to the system's opener. The
// page is fetched without any authentication, so only a web address is accepted: an http
// or https scheme (any letter case) followed by a host, and no blanks or control
// characters that could smuggle a second argument or a different target to the opener.
// File paths, other schemes and empty values are refused.
bool IsOpenableDownloadAddress(std::string_view address);

}  // namespace quorvane
