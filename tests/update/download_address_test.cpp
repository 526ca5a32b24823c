/*
 * Checks IsOpenableDownloadAddress against two tables: web addresses it must accept, and strings
 * the address opener could read as a path, another scheme, an option or a disguised host, which it
 * must refuse. Each address is streamed into its failure message, so a failing entry names itself.
 * A closing pair pins the length limit on one part of a host name.
 */
#include "download_address.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

TEST(DownloadAddress, AcceptsWebAddresses) {
    // Accepted hosts show that the scheme is matched without regard to case. IPv4, bracketed IPv6,
    // underscores, a trailing dot, punycode labels and an empty port after the colon all pass.
    for (const char* address : {"http://dl.quorvane.example/q.zip", "https://dl.quorvane.example/q.zip",
                                "HTTPS://dl.quorvane.example", "http://192.0.2.1:8080/a?b=c#d",
                                "http://[2001:db8::1]:8080/q.zip", "http://dl_1.quorvane.example./q.zip",
                                "http://xn--fsqu00a.xn--0zwm56d/q.zip", "http://dl.quorvane.example:/q.zip",
                                // After the host anything goes: the opener encodes it.
                                "http://dl.quorvane.example/a|b^c{d}`e\"f<g>h\\i%zz%", "http://dl.quorvane.example/下载.zip",
                                "http://dl.quorvane.example?版本=1.1#下载"}) {
        EXPECT_TRUE(IsOpenableDownloadAddress(address)) << address;
    }
}

TEST(DownloadAddress, RefusesAnythingTheOpenerCouldTakeForSomethingElse) {
    // Refused cases include leading blanks or dashes, whitespace, schemes other than http and
    // https, missing hosts, bad or dashed labels, empty labels, non-ASCII or percent-encoded
    // names, unbracketed or malformed IPv6, and ports over 65535 or with letters.
    for (const char* address :
         {"", "/usr/bin/xterm", "file:///etc/passwd", "ftp://dl.quorvane.example/q.zip", "javascript:alert(1)",
          "mailto:a@quorvane.example", "http:/dl.quorvane.example", "http://", "https:///etc/passwd",
          " http://dl.quorvane.example", "http://dl.quorvane.example/a b", "http://dl.quorvane.example\n--x",
          "http://dl.quorvane.example\t", "httpx://dl.quorvane.example", "-http://dl.quorvane.example",
          // Hosts no opener takes, and names before the host that disguise it.
          "http://dl|quorvane.example/", "http://dl!.example/", "http://-dl.example/", "http://dl-.example/",
          "http://dl..example/", "http://.dl.example/", "http://下载.example/", "http://dl%41.example/",
          "http://[2001:db8::zz]/", "http://[2001:db8::1/", "http://2001:db8::1/", "http://dl.example:65536/",
          "http://dl.example:8o/", "http://dl.example:123456/", "http://shop.quorvane.example@evil.example/",
          "http://a@/", "http://:80/"}) {
        EXPECT_FALSE(IsOpenableDownloadAddress(address)) << address;
    }
    // A part of a host name holds at most 63 characters.
    EXPECT_TRUE(IsOpenableDownloadAddress("http://" + std::string(63, 'd') + ".example/"));
    EXPECT_FALSE(IsOpenableDownloadAddress("http://" + std::string(64, 'd') + ".example/"));
}

}  // namespace
}  // namespace quorvane
