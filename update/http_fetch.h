#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// Bounds of one fetch. The update check runs on the window's thread before the window is
// ready, so a slow or hostile server must not hold up start-up for long, and the page is a
// few lines of text, so anything bigger than this is not a version page.
inline constexpr std::chrono::milliseconds kFetchConnectTimeout{3000};
inline constexpr std::chrono::milliseconds kFetchTotalTimeout{6000};
inline constexpr std::size_t kFetchMaxBodyBytes = 1024 * 1024;
inline constexpr long kFetchMaxRedirects = 3;

// One HTTP GET of address. Returns the whole body, whatever the status code, as bytes.
// Returns no bytes when the request cannot be made, runs out of time, exceeds the body
// limit or is redirected too often or anywhere IsFollowableRedirect refuses.
std::string HttpFetch(const std::string& address);

// Whether a fetch of `from` may follow its redirect to `to`: only to http or https, and
// never from https down to plain http, where the rest of the way could be read and changed
// by anyone in between.
bool IsFollowableRedirect(std::string_view from, std::string_view to);

// Where the version page is published; the environment variable QUORVANE_VERSION_URL,
// when set and not empty, points the check elsewhere (tests use a local server).
std::string VersionPageAddress();

}  // namespace quorvane
