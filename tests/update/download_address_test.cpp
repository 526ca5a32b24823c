#include "download_address.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(DownloadAddress, AcceptsWebAddresses) {
    for (const char* address : {"http://dl.quorvane.example/q.zip", "https://dl.quorvane.example/q.zip",
                                "HTTPS://dl.quorvane.example", "http://192.0.2.1:8080/a?b=c#d"}) {
        EXPECT_TRUE(IsOpenableDownloadAddress(address)) << address;
    }
}

TEST(DownloadAddress, RefusesAnythingTheOpenerCouldTakeForSomethingElse) {
    for (const char* address :
         {"", "/usr/bin/xterm", "file:///etc/passwd", "ftp://dl.quorvane.example/q.zip", "javascript:alert(1)",
          "mailto:a@quorvane.example", "http:/dl.quorvane.example", "http://", "https:///etc/passwd",
          " http://dl.quorvane.example", "http://dl.quorvane.example/a b", "http://dl.quorvane.example\n--x",
          "http://dl.quorvane.example\t", "httpx://dl.quorvane.example", "-http://dl.quorvane.example"}) {
        EXPECT_FALSE(IsOpenableDownloadAddress(address)) << address;
    }
}

}  // namespace
}  // namespace quorvane
