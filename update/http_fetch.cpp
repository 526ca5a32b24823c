#include "http_fetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "program_version.h"

namespace quorvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kVersionPageAddress = "https://www.quorvane.example/version.html";
constexpr const char* kAllowedProtocols = "http,https";

// Counts the bytes itself: the body's length may be unknown in advance (no
// Content-Length), and then libcurl's own file-size limit never triggers.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* bodyPointer) {
    auto* body = static_cast<std::string*>(bodyPointer);
    const std::size_t length = size * count;
    if (length > kFetchMaxBodyBytes - body->size()) return 0;  // libcurl then aborts with a write error
    body->append(data, length);
    return length;
}

// libcurl wants its global set-up once before the first handle; later calls only count.
void InitialiseCurlOnce() {
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
}

bool HasScheme(std::string_view address, std::string_view scheme) {
    return address.size() > scheme.size() && address[scheme.size()] == ':' &&
           std::equal(scheme.begin(), scheme.end(), address.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool IsFollowableRedirect(std::string_view from, std::string_view to) {
    if (HasScheme(to, "https")) return true;
    return HasScheme(to, "http") && HasScheme(from, "http");
}

std::string HttpFetch(const std::string& address) {
    InitialiseCurlOnce();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return {};

    std::string body;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, kProgramUserAgent);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    // Redirects are followed here, one request at a time, because whether the next one may
    // be plain http depends on the scheme of the request that led to it, which libcurl's
    // own following cannot tell apart.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    // Timeouts by alarm signals would disturb the rest of the program; without signals
    // the threaded resolver still honours the total timeout.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(kFetchConnectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);

    // One time limit for the whole way, however many requests it takes.
    const Clock::time_point deadline = Clock::now() + kFetchTotalTimeout;
    std::string current = address;
    for (long redirects = 0;; ++redirects) {
        const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (remaining.count() <= 0) return {};
        curl_easy_setopt(handle, CURLOPT_URL, current.c_str());
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining.count()));
        body.clear();
        if (curl_easy_perform(handle) != CURLE_OK) return {};

        char* next = nullptr;
        curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &next);
        if (next == nullptr) return body;
        if (redirects == kFetchMaxRedirects || !IsFollowableRedirect(current, next)) return {};
        current = next;
    }
}

std::string VersionPageAddress() {
    const char* overridden = std::getenv("QUORVANE_VERSION_URL");
    return overridden != nullptr && *overridden != '\0' ? overridden : kVersionPageAddress;
}

}  // namespace quorvane
