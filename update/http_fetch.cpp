#include "http_fetch.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>

#include "program_version.h"

namespace quorvane {
namespace {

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

}  // namespace

std::string HttpFetch(const std::string& address) {
    InitialiseCurlOnce();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return {};

    std::string body;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, kProgramUserAgent);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kFetchMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    // Timeouts by alarm signals would disturb the rest of the program; without signals
    // the threaded resolver still honours the total timeout.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(kFetchConnectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(kFetchTotalTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);

    if (curl_easy_perform(handle) != CURLE_OK) return {};
    return body;
}

std::string VersionPageAddress() {
    const char* overridden = std::getenv("QUORVANE_VERSION_URL");
    return overridden != nullptr && *overridden != '\0' ? overridden : kVersionPageAddress;
}

}  // namespace quorvane
