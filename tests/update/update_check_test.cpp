/*
 * Drives UpdateCheck through FakeHost, which logs each host call as a string, so tests compare the
 * exact order of pumping, fetching, asking, opening, messaging and ending. UpdateCheckTest sets
 * QUORVANE_VERSION_URL to a fixed address and feeds canned page bytes. UpdateCheckOverHttpTest
 * sets the variable per run and fetches for real from a LocalHttpServer. Pages are built in GBK
 * from the published marks, and the tables sort them into those passed over silently, those that
 * only ask, and mandatory downloads that end the program. Every expected log starts with a pump
 * and then a fetch of the page address.
 */
#include "update_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "gbk_encode.h"
#include "http_fetch.h"
#include "local_http_server.h"
#include "scoped_environment.h"

namespace quorvane {
namespace {

using testing::ElementsAre;
using namespace std::string_literals;

// Records every call in order. The page comes from pageBytes, or from a real fetch when
// fetchForReal is set. EndProgram returns here, so the log also shows anything that would
// wrongly run after the end.
class FakeHost : public UpdateCheckHost {
public:
    // Returned as is by Fetch, so an empty string stands for a failed fetch.
    std::string pageBytes;
    bool fetchForReal = false;
    // Returned by every AskYesNo call, so a test can run the same page under both answers.
    bool answer = false;
    std::vector<std::string> log;

    void ProcessPendingMessages() override { log.push_back("pump"); }
    // The address is logged before fetching, so the log shows which address UpdateCheck read from
    // the environment.
    std::string Fetch(const std::string& address) override {
        log.push_back("fetch " + address);
        return fetchForReal ? HttpFetch(address) : pageBytes;
    }
    // The caption is logged before the text, which is the order Question builds.
    bool AskYesNo(const std::string& text, const std::string& caption) override {
        log.push_back("ask " + caption + " " + text);
        return answer;
    }
    void ShowMessage(const std::string& text, const std::string& caption) override {
        log.push_back("message " + caption + " " + text);
    }
    void OpenAddress(const std::string& address) override { log.push_back("open " + address); }
    void EndProgram() override { log.push_back("end"); }
};

// Never contacted by UpdateCheckTest, because Fetch returns pageBytes there. The address only has
// to appear in the log.
constexpr const char* kPageAddress = "http://127.0.0.1:1/version.html";
constexpr const char* kDownload = "http://dl.quorvane.example/quorvane-1.1.zip";
// Written as UTF-8 here; Page turns it into GBK bytes along with the rest of the page.
const std::string kMandatory = "下载文件";

// A version page as published: GBK, the keys each in a paragraph inside the marked block.
std::string Page(const std::string& latest, const std::string& mode, const std::string& address = kDownload) {
    // Latest and address are spliced in before the Gbk conversion, so a stored download address
    // comes back as GBK bytes, as Gbk(address) in the mandatory tests expects.
    return Gbk("<html><body><p>////开始</p><p>最新版=" + latest + "</p><p>下载地址=" + address + "</p><p>下载方式=" +
               mode + "</p><p>////结束</p></body></html>");
}

std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// Caption first, then the text. The current version is 1.0 because Run passes "1.0", and the
// latest version follows after CRLF.
std::string Question(const std::string& latest) {
    return "ask 是否下载最新版？ 当前版本：1.0\r\n最新版本：" + latest;
}
const std::string kFetch = "fetch "s + kPageAddress;
const std::string kGetNewVersionFirst = "message 信息： 请先下载最新版在使用！";

class UpdateCheckTest : public testing::Test {
protected:
    // "1.0" is the current version in every case, and Question bakes it into the expected text.
    UpdateCheckOutcome Run() { return UpdateCheck(state, "1.0", host); }

    // Declared before state and host, so the variable is set before they are built and restored
    // after they are destroyed.
    ScopedEnvironment address{"QUORVANE_VERSION_URL", kPageAddress};
    UpdateState state;
    FakeHost host;
};

// Pages that must let start-up go on without a word, after the messages were pumped
// and before anything else the page was fetched.
struct SilentCase {
    const char* name;
    std::string page;
};

class SilentPageTable : public UpdateCheckTest, public testing::WithParamInterface<SilentCase> {};

// Nothing but pump and fetch may be logged, and a silent page must leave downloadAddress empty.
TEST_P(SilentPageTable, StartUpGoesOnWithoutAnyMessage) {
    host.pageBytes = GetParam().page;
    EXPECT_EQ(Run(), UpdateCheckOutcome::StartUpGoesOn);
    EXPECT_THAT(host.log, ElementsAre("pump", kFetch));
    EXPECT_EQ(state.downloadAddress, "");
}

// Silent cases: a version within the margin, or one that reads as 0, is not newer. Marks or keys
// in UTF-8, outside the block, or with no closing text are not found. A zero byte ahead of a valid
// page also silences it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SilentPageTable,
    testing::Values(
        SilentCase{"NoPage", ""},
        SilentCase{"SameVersion", Page("1.0", kMandatory)},
        SilentCase{"WholeNumberSameVersion", Page("1", kMandatory)},
        SilentCase{"WithinTheMargin", Page("1.00000001", kMandatory)},
        SilentCase{"OlderVersion", Page("0.9", kMandatory)},
        SilentCase{"NotANumber", Page("v2.0", kMandatory)},
        SilentCase{"VersionWithoutValueEnd", Gbk("<p>////开始</p><p>最新版=2.0 ////结束</p>")},
        SilentCase{"NoEndMarker", Gbk("<p>////开始</p><p>最新版=2.0</p><p>下载方式=下载文件</p>")},
        SilentCase{"EndMarkerOnlyBeforeTheStart", Gbk("////结束<p>////开始</p><p>最新版=2.0</p>")},
        SilentCase{"KeysOutsideTheBlock",
                   Gbk("<p>最新版=2.0</p>////开始<p>下载地址=x</p>////结束<p>最新版=3.0</p><p>下载方式=下载文件</p>")},
        SilentCase{"PageInUtf8", "<html><body><p>////开始</p><p>最新版=2.0</p><p>下载地址="s + kDownload +
                                     "</p><p>下载方式=下载文件</p><p>////结束</p></body></html>"},
        SilentCase{"ZeroByteBeforeTheBlock", "<html>\0"s + Page("2.0", kMandatory)}),
    [](const testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });

// Pages with a newer version but an optional download: the question, then start-up goes
// on whatever the answer.
struct PromptCase {
    const char* name;
    std::string page;
    std::string shownVersion;
};

class PromptPageTable : public UpdateCheckTest, public testing::WithParamInterface<PromptCase> {};

TEST_P(PromptPageTable, AsksThenGoesOnWhateverTheAnswer) {
    // The log is cleared on each pass but state is not, so the second pass runs on whatever the
    // first left behind.
    for (bool answer : {true, false}) {
        host.log.clear();
        host.answer = answer;
        host.pageBytes = GetParam().page;
        EXPECT_EQ(Run(), UpdateCheckOutcome::StartUpGoesOn);
        EXPECT_THAT(host.log, ElementsAre("pump", kFetch, Question(GetParam().shownVersion))) << answer;
    }
}

// A mode other than the exact mandatory text only asks, and a trailing blank is enough to differ.
// The shown value is cut to 32 characters, counting a Chinese character as one, with "…" added.
// For example, "2.0" plus 40 of 版 shows "2.0", 29 of 版, then "…". Only the first line is kept, so
// "1.1\r\nx…" shows "1.1…".
INSTANTIATE_TEST_SUITE_P(
    Cases, PromptPageTable,
    testing::Values(PromptCase{"SlightlyNewer", Page("1.01", "打开网页"), "1.01"},
                    PromptCase{"FullWidthDigits", Page("１．１", ""), "１．１"},
                    PromptCase{"MarkupShownWhole", Page("1.1 <b>beta</b>", "下载文件 "), "1.1 <b>beta</b>"},
                    PromptCase{"ModeKeyOutsideTheBlock",
                               Gbk("<p>下载方式=下载文件</p>////开始<p>最新版=1.1</p>////结束"), "1.1"},
                    PromptCase{"KeysInAnyOrder", Gbk("////开始<p>下载方式=自选</p>xx<p>最新版=2</p>////结束"), "2"},
                    // A value of any length shows its first 32 characters, never half of one.
                    PromptCase{"ThirtyTwoCharactersShownWhole", Page("1.1" + std::string(29, 'x'), ""),
                               "1.1" + std::string(29, 'x')},
                    PromptCase{"MegabyteValueCut", Page("1.1" + std::string(1024 * 1024, 'x'), ""),
                               "1.1" + std::string(29, 'x') + "…"},
                    PromptCase{"CutBetweenChineseCharacters", Page("2.0" + Repeated("版", 40), ""),
                               "2.0" + Repeated("版", 29) + "…"},
                    PromptCase{"OnlyTheFirstLineShown", Page("1.1\r\nx\ny\nz", ""), "1.1…"}),
    [](const testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

// The answer is asked for but ignored. Both passes open the address, show the message and end, in
// that order.
TEST_F(UpdateCheckTest, MandatoryDownloadOpensTheAddressAndEndsWhateverTheAnswer) {
    for (bool answer : {false, true}) {
        host.log.clear();
        host.answer = answer;
        host.pageBytes = Page("1.1", kMandatory);
        EXPECT_EQ(Run(), UpdateCheckOutcome::ProgramEnded);
        EXPECT_THAT(host.log, ElementsAre("pump", kFetch, Question("1.1"), "open "s + kDownload, kGetNewVersionFirst,
                                          "end"))
            << answer;
        EXPECT_EQ(state.downloadAddress, kDownload);
    }
}

TEST_F(UpdateCheckTest, MandatoryDownloadNeverOpensAnAddressThatIsNotAWebAddress) {
    // Each address is stored but fails IsOpenableDownloadAddress, so the log lacks the open line
    // while the message and end still follow.
    for (const std::string address : {"file:///etc/passwd", "/usr/bin/xterm", "ftp://dl.quorvane.example/q.zip", ""}) {
        host.log.clear();
        host.pageBytes = Page("1.1", kMandatory, address);
        EXPECT_EQ(Run(), UpdateCheckOutcome::ProgramEnded);
        EXPECT_THAT(host.log, ElementsAre("pump", kFetch, Question("1.1"), kGetNewVersionFirst, "end")) << address;
        EXPECT_EQ(state.downloadAddress, Gbk(address));
    }
}

// The same decisions through the real fetch against a local server.
class UpdateCheckOverHttpTest : public testing::Test {
protected:
    // The override lives only for this call, since ScopedEnvironment restores the variable when
    // RunAgainst returns.
    UpdateCheckOutcome RunAgainst(const std::string& pageAddress) {
        ScopedEnvironment address("QUORVANE_VERSION_URL", pageAddress);
        host.fetchForReal = true;
        return UpdateCheck(state, "1.0", host);
    }

    UpdateState state;
    FakeHost host;
};

TEST_F(UpdateCheckOverHttpTest, MandatoryPageEndsTheProgram) {
    LocalHttpServer server([](LocalHttpExchange& exchange) { exchange.Respond("200 OK", Page("1.1", "下载文件")); });
    // The fetch line carries the server's full address, path included, because UpdateCheck fetches
    // what the variable holds.
    EXPECT_EQ(RunAgainst(server.Address("/version.html")), UpdateCheckOutcome::ProgramEnded);
    EXPECT_THAT(host.log, ElementsAre("pump", "fetch " + server.Address("/version.html"), Question("1.1"),
                                      "open "s + kDownload, kGetNewVersionFirst, "end"));
}

TEST_F(UpdateCheckOverHttpTest, ErrorPageWithoutBlockGoesOnSilently) {
    // The 404 body comes back from the fetch but holds no block, so the log stops at pump and
    // fetch, two entries.
    LocalHttpServer server([](LocalHttpExchange& exchange) { exchange.Respond("404 Not Found", "<h1>gone</h1>"); });
    EXPECT_EQ(RunAgainst(server.Address()), UpdateCheckOutcome::StartUpGoesOn);
    EXPECT_EQ(host.log.size(), 2u);
}

TEST_F(UpdateCheckOverHttpTest, HostileServersLetStartUpGoOnSilently) {
    const std::string page = Page("9.9", "下载文件");
    // A valid page padded past the body limit, so only the limit keeps it from counting.
    LocalHttpServer oversized([&](LocalHttpExchange& exchange) {
        // The whole page comes first and the padding pushes the body past kFetchMaxBodyBytes. The
        // fetch returns empty, so the page is never parsed.
        exchange.Respond("200 OK", page + std::string(kFetchMaxBodyBytes, ' '));
    });
    // A server that never answers is bounded by the fetch itself (see the fetch's tests).
    for (const std::string& address : {UnusedLocalAddress(), oversized.Address()}) {
        host.log.clear();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(RunAgainst(address), UpdateCheckOutcome::StartUpGoesOn) << address;
        EXPECT_EQ(host.log.size(), 2u) << address;
        // The same three seconds of slack as kSlack in the fetch tests.
        EXPECT_LT(std::chrono::steady_clock::now() - start, kFetchTotalTimeout + std::chrono::seconds(3)) << address;
    }
}

}  // namespace
}  // namespace quorvane
