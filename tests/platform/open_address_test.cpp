// Every download address the update check lets through reaches the system as a valid
// address: what a web page leaves unencoded after the host is encoded, never refused.

#include "open_address.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "download_address.h"
#include "gbk_text.h"

namespace quorvane {
namespace {

TEST(OpenAddress, CharactersAfterTheHostAreEncodedNotRefused) {
    struct Case {
        const char* address;
        const char* handedToTheSystem;
    };
    const Case cases[] = {
        {"http://dl.quorvane.example/a|b^c{d}`e\"f<g>h\\i",
         "http://dl.quorvane.example/a%7Cb%5Ec%7Bd%7D%60e%22f%3Cg%3Eh%5Ci"},
        {"http://dl.quorvane.example/50%/q.zip?off=5%", "http://dl.quorvane.example/50%25/q.zip?off=5%25"},
        {"http://dl.quorvane.example/下载.zip#版本", "http://dl.quorvane.example/%E4%B8%8B%E8%BD%BD.zip#%E7%89%88%E6%9C%AC"},
        {"https://[2001:db8::1]:8443/q.zip?v=1.1", "https://[2001:db8::1]:8443/q.zip?v=1.1"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(IsOpenableDownloadAddress(c.address)) << c.address;
        const QUrl url = AddressAsUrl(QString::fromUtf8(c.address));
        EXPECT_TRUE(url.isValid()) << c.address << ": " << url.errorString().toStdString();
        EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(), c.handedToTheSystem);
    }
}

TEST(OpenAddress, EveryAddressTheUpdateCheckAcceptsIsValid) {
    // Download values as a hostile page could publish them, in GBK, made of pieces that
    // matter to an address's parser; converted and checked as the update check does.
    const std::string pieces[] = {"a", "Z", "0", "9", ".", "-", "_", ":", "[", "]", "::", "ff", "1.2.3.4", "xn--",
                                  "@", "%", "%41", "%zz", "/", "?", "#", "|", "^", "{", "}", "`", "\"", "<", ">",
                                  "\\", "~", "!", "$", "&", "'", "(", ")", "*", "+", ",", ";", "=", "65535",
                                  "99999", "\xCF\xC2", "\xA1\xA1", "\xFF", "\x80"};
    std::mt19937 random(1988);
    int accepted = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string value = i % 2 == 0 ? "http://" : "HTTPS://";
        if (i % 3 == 0) value += '[';
        for (int count = 1 + static_cast<int>(random() % 8); count > 0; --count) {
            value += pieces[random() % std::size(pieces)];
        }
        const std::string address = GbkToUtf8(value);
        if (!IsOpenableDownloadAddress(address)) continue;
        ++accepted;
        const QUrl url = AddressAsUrl(QString::fromStdString(address));
        ASSERT_TRUE(url.isValid()) << address << ": " << url.errorString().toStdString();
    }
    EXPECT_GT(accepted, 5000) << "the pieces should make many acceptable addresses";
}

}  // namespace
}  // namespace quorvane
