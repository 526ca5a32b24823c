/*
 * Runs HttpFetch against a LocalHttpServer to pin down its contract. The body comes back byte for
 * byte whatever the status code. Any failure gives an empty string: a body that is too large, a
 * server that is too slow, nothing listening, the wrong scheme, or too many or unsafe redirects.
 * Each server lives only for its test or loop pass, so handlers capture locals by reference.
 * Redirects are checked end to end through a parameterised table and directly through
 * IsFollowableRedirect, and VersionPageAddress is checked under a scoped environment variable.
 */
#include "http_fetch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "local_http_server.h"
#include "program_version.h"
#include "scoped_environment.h"

namespace quorvane {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::string_literals;

// Generous room over the fetch's own limit for a loaded machine; the point is that the
// fetch ends at all, not how fast.
constexpr auto kSlack = std::chrono::seconds(3);

// Error pages count too: a 404 or 500 body is returned as it is, not replaced by an empty string.
TEST(HttpFetch, ReturnsTheBodyWhateverTheStatusCode) {
    for (const char* status : {"200 OK", "404 Not Found", "500 Internal Server Error"}) {
        LocalHttpServer server([&](LocalHttpExchange& exchange) { exchange.Respond(status, "page of "s + status); });
        EXPECT_EQ(HttpFetch(server.Address()), "page of "s + status);
    }
}

TEST(HttpFetch, NamesTheProgramAtItsVersion) {
    // The inner scope destroys the server before userAgent is read, so the handler can no longer
    // be writing it.
    std::string userAgent;
    {
        LocalHttpServer server([&](LocalHttpExchange& exchange) {
            userAgent = exchange.header("User-Agent");
            exchange.Respond("200 OK", "");
        });
        HttpFetch(server.Address());
    }  // the server's thread has ended
    EXPECT_EQ(userAgent, "Quorvane/"s + kProgramVersion);
}

// The "s" literal keeps the zero byte in the expected body, so a fetch that stops at the first
// zero would fail.
TEST(HttpFetch, KeepsEveryByteOfTheBodyIncludingZeroBytes) {
    const std::string body = "before\0after"s;
    LocalHttpServer server([&](LocalHttpExchange& exchange) { exchange.Respond("200 OK", body); });
    EXPECT_EQ(HttpFetch(server.Address()), body);
}

TEST(HttpFetch, AcceptsABodyUpToTheLimitAndRefusesOneByteMore) {
    for (size_t size : {kFetchMaxBodyBytes, kFetchMaxBodyBytes + 1}) {
        const std::string body(size, 'v');
        LocalHttpServer server([&](LocalHttpExchange& exchange) { exchange.Respond("200 OK", body); });
        // The body one byte over kFetchMaxBodyBytes must come back as an empty string, not cut
        // short. The size kFetchMaxBodyBytes + 1 therefore expects 0.
        EXPECT_EQ(HttpFetch(server.Address()).size(), size <= kFetchMaxBodyBytes ? size : 0) << size;
    }
}

// No Content-Length is sent and the connection stays open while Send succeeds, so only the fetch
// itself can stop the read. The loop ends once the client closes and Send fails.
TEST(HttpFetch, GivesUpOnAnEndlessBodyOfUnknownLength) {
    LocalHttpServer server([](LocalHttpExchange& exchange) {
        if (!exchange.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
        const std::string chunk(64 * 1024, 'x');
        while (exchange.Send(chunk)) {
        }
    });
    const auto start = Clock::now();
    EXPECT_EQ(HttpFetch(server.Address()), "");
    // The bound is kFetchTotalTimeout itself with no slack, so the fetch has to give up before
    // that timeout runs out.
    EXPECT_LT(Clock::now() - start, kFetchTotalTimeout);
}

TEST(HttpFetch, GivesUpOnAServerThatNeverAnswers) {
    LocalHttpServer server([](LocalHttpExchange& exchange) { exchange.StallUntilStopped(); });
    const auto start = Clock::now();
    EXPECT_EQ(HttpFetch(server.Address()), "");
    // Here waiting out the total timeout is the expected way out, so kSlack is allowed beyond it.
    EXPECT_LT(Clock::now() - start, kFetchTotalTimeout + kSlack);
}

TEST(HttpFetch, FailsAtOnceWhenNothingListens) {
    const auto start = Clock::now();
    EXPECT_EQ(HttpFetch(UnusedLocalAddress()), "");
    // A refused connection must return sooner than kFetchConnectTimeout, so the fetch may not wait
    // out that timeout when the refusal is immediate.
    EXPECT_LT(Clock::now() - start, kFetchConnectTimeout);
}

TEST(HttpFetch, RefusesAddressesThatAreNotHttp) {
    EXPECT_EQ(HttpFetch("file:///etc/passwd"), "");
    EXPECT_EQ(HttpFetch(""), "");
}

// The server answers /hop/N with a redirect to /hop/N-1 and /hop/0 with the page.
struct RedirectCase {
    // Returned by the name generator at the instantiation, so it becomes part of the test name and
    // must contain only letters and digits.
    const char* name;
    std::string firstPath;
    std::string expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RedirectCase& c, std::ostream* os) { *os << c.name; }


class RedirectTable : public testing::TestWithParam<RedirectCase> {};

TEST_P(RedirectTable, FollowsAFewWebRedirectsOnly) {
    LocalHttpServer server([](LocalHttpExchange& exchange) {
        const std::string& path = exchange.path();
        if (path == "/hop/0") return exchange.Respond("200 OK", "the page");
        if (path.starts_with("/hop/")) {
            // "/hop/3" redirects to "/hop/2", and so on down to "/hop/0"; substr(5) drops the five
            // characters of "/hop/".
            const std::string next = "/hop/" + std::to_string(std::stoi(path.substr(5)) - 1);
            return exchange.Respond("302 Found", "", "Location: " + next + "\r\n");
        }
        if (path == "/to-file") return exchange.Respond("302 Found", "", "Location: file:///etc/passwd\r\n");
        if (path == "/to-ftp") return exchange.Respond("301 Moved", "", "Location: ftp://127.0.0.1/page\r\n");
        exchange.Respond("404 Not Found", "");
    });
    // Server.Address takes a path here, and the first request goes straight to the case's starting
    // hop.
    EXPECT_EQ(HttpFetch(server.Address(GetParam().firstPath)), GetParam().expected);
}

// With kFetchMaxRedirects equal to N, a start at "/hop/N" takes exactly N redirects and must
// succeed. "/hop/N+1" needs one more and must give an empty result.
INSTANTIATE_TEST_SUITE_P(Cases, RedirectTable,
                         testing::Values(RedirectCase{"None", "/hop/0", "the page"},
                                         RedirectCase{"UpToTheLimit", "/hop/" + std::to_string(kFetchMaxRedirects),
                                                      "the page"},
                                         RedirectCase{"OneTooMany", "/hop/" + std::to_string(kFetchMaxRedirects + 1),
                                                      ""},
                                         RedirectCase{"ToAFile", "/to-file", ""},
                                         RedirectCase{"ToFtp", "/to-ftp", ""}),
                         [](const testing::TestParamInfo<RedirectCase>& info) { return std::string(info.param.name); });

TEST(HttpFetch, RedirectsNeverLeaveHttpsForPlainHttp) {
    struct Case {
        const char* from;
        const char* to;
        bool followed;
    };
    // Scheme comparison ignores case. https to plain http is refused even on the same host, and a
    // target that is not a full http or https address is refused.
    const Case cases[] = {
        {"http://a.example/", "http://b.example/", true},    {"http://a.example/", "https://b.example/", true},
        {"https://a.example/", "https://b.example/", true},  {"HTTPS://a.example/", "HTTPS://b.example/", true},
        {"https://a.example/", "http://a.example/", false},  {"https://a.example/", "HTTP://a.example/", false},
        {"http://a.example/", "ftp://a.example/", false},    {"https://a.example/", "file:///etc/passwd", false},
        {"http://a.example/", "httpx://a.example/", false},  {"http://a.example/", "https", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsFollowableRedirect(c.from, c.to), c.followed) << c.from << " -> " << c.to;
}

TEST(VersionPageAddress, IsAPublishedHttpsPageUnlessTheEnvironmentPointsElsewhere) {
    {
        // An empty value is treated as unset, so the built-in https address is returned.
        ScopedEnvironment empty("QUORVANE_VERSION_URL", "");
        EXPECT_TRUE(VersionPageAddress().starts_with("https://")) << VersionPageAddress();
    }
    // A non-empty value is returned unchanged, even when it uses plain http.
    ScopedEnvironment local("QUORVANE_VERSION_URL", "http://127.0.0.1:1/version.html");
    EXPECT_EQ(VersionPageAddress(), "http://127.0.0.1:1/version.html");
}

}  // namespace
}  // namespace quorvane
