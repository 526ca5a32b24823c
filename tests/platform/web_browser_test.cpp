// The embedded browser: where its frames may go, and what it shows when the shop cannot be
// reached, driven through the real engine against local servers.

#include "web_browser.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWebEnginePage>
#include <functional>
#include <memory>

#include "local_http_server.h"

namespace quorvane {
namespace {

TEST(WebBrowserAddresses, MainFrameFollowsOnlyTheWebInnerFramesAlsoThePagesOwnContent) {
    struct Case {
        const char* address;
        bool inMainFrame;
        bool inInnerFrame;
    };
    // Scheme case does not matter (HTTP, DATA); about:blank is the one about address a main frame
    // accepts, while srcdoc, blob and data addresses are allowed only in inner frames.
    const Case cases[] = {
        {"https://shop.quorvane.example/", true, true},
        {"HTTP://127.0.0.1:8765/", true, true},
        {"about:blank", true, true},
        {"about:srcdoc", false, true},
        {"blob:https://shop.quorvane.example/2f6c1c1e-4c1b-4a0e-9f3e-6f1f0c1d2e3f", false, true},
        {"data:text/html,<p>offer</p>", false, true},
        {"DATA:image/png;base64,iVBORw0KGgo=", false, true},
        {"about:config", false, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"ftp://example.com/", false, false},
        {"mailto:shop@quorvane.example", false, false},
    };
    for (const Case& c : cases) {
        const QUrl address(QString::fromUtf8(c.address));
        EXPECT_EQ(IsBrowsableAddress(address, BrowserFrame::Main), c.inMainFrame) << c.address;
        EXPECT_EQ(IsBrowsableAddress(address, BrowserFrame::Inner), c.inInnerFrame) << c.address;
    }
}

// Lets the engine work until `done` holds or the time is up; true when it holds.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 20000) {
    // Polls every 20 ms; the final call to done() decides the result, so a condition that became
    // true during the last wait still counts.
    for (int waited = 0; waited < milliseconds && !done(); waited += 20) QTest::qWait(20);
    return done();
}

class WebBrowserPage : public testing::Test {
protected:
    // The page's text once `expected` appears in it, or the last text seen.
    QString TextOnceItShows(const QString& expected) {
        QString text;
        // The outer wait repeats the whole query until the text contains expected or 20 s pass.
        WaitFor([&] {
            bool answered = false;
            // toPlainText answers through a callback on a later turn of the event loop, so each
            // query waits up to 2 s for it.
            browser->page()->toPlainText([&](const QString& current) {
                text = current;
                answered = true;
            });
            WaitFor([&] { return answered; }, 2000);
            return text.contains(expected);
        });
        // If expected never showed, the last text seen is returned so the caller's failure message
        // prints it.
        return text;
    }

    QString Html() {
        QString html;
        bool answered = false;
        // Same callback pattern as the text query, with the default 20 s limit.
        browser->page()->toHtml([&](const QString& current) {
            html = current;
            answered = true;
        });
        WaitFor([&] { return answered; });
        return html;
    }

    // Created without a parent, so the unique_ptr alone owns and deletes it.
    std::unique_ptr<QWebEngineView> browser{
        CreateWebBrowser(nullptr, QStringLiteral("超文本浏览框1"), QRect(1, 1, 553, 507))};
};

// The text the browser's own page shows when the shop cannot be reached; the tests look for it
// verbatim.
const QString kUnreachable = QString::fromUtf8("暂时无法打开优惠商品页面");

TEST_F(WebBrowserPage, AnUnreachableShopShowsAChineseMessageWithTheAddressAsText) {
    // Nothing listens at the unused address, so loading fails; the query adds a tag and an escaped
    // entity to check that the address is printed as text.
    const QString address = QString::fromStdString(UnusedLocalAddress()) + QStringLiteral("?q=<b>x</b>&n=&lt;i&gt;");
    browser->setUrl(QUrl(address));

    const QString text = TextOnceItShows(kUnreachable);
    EXPECT_TRUE(text.contains(kUnreachable)) << text.toStdString();
    // The address appears in its display form, not as the raw string.
    EXPECT_TRUE(text.contains(QUrl(address).toDisplayString())) << text.toStdString();
    const QString html = Html();
    // Neither the query's bold tag nor any script reaches the generated page's markup.
    EXPECT_FALSE(html.contains(QStringLiteral("<b>"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<script"))) << html.toStdString();
}

TEST_F(WebBrowserPage, AShopThatAnswersWithAnErrorKeepsItsOwnPage) {
    // The server answers every request with a 404 that carries its own body.
    LocalHttpServer server([](LocalHttpExchange& exchange) {
        exchange.Respond("404 Not Found", "<html><body><p>this offer has ended</p></body></html>",
                         "Content-Type: text/html\r\n");
    });
    browser->setUrl(QUrl(QString::fromStdString(server.Address("/offer"))));
    const QString text = TextOnceItShows(QStringLiteral("this offer has ended"));
    // Exact equality: only the server's body is shown, with no message of the browser's added to
    // it.
    EXPECT_EQ(text, QStringLiteral("this offer has ended"));
}

TEST_F(WebBrowserPage, InnerFramesOfTheShopLoadTheirOwnContent) {
    // Each inner frame reports to the shop page once it runs; the page lists the reports
    // in its title.
    const std::string page = R"(<html><body><script>
        const seen = [];
        addEventListener('message', e => { seen.push(e.data); document.title = seen.sort().join(' '); });
        </script>
        <iframe srcdoc="<script>parent.postMessage('srcdoc', '*')</script>"></iframe>
        <iframe src="data:text/html,<script>parent.postMessage('data', '*')</script>"></iframe>
        <iframe id="blob"></iframe>
        <script>
        document.getElementById('blob').src = URL.createObjectURL(new Blob(
            ["<script>parent.postMessage('blob', '*')</" + "script>"], {type: 'text/html'}));
        </script></body></html>)";
    // Every request gets the frames page, whatever its path.
    LocalHttpServer server([&](LocalHttpExchange& exchange) {
        exchange.Respond("200 OK", page, "Content-Type: text/html\r\n");
    });
    browser->setUrl(QUrl(QString::fromStdString(server.Address("/frames"))));
    // The title reads "blob data srcdoc" only after all three frames reported, since the page
    // sorts the names.
    EXPECT_TRUE(WaitFor([&] { return browser->title() == QStringLiteral("blob data srcdoc"); }))
        << browser->title().toStdString();
}

}  // namespace
}  // namespace quorvane
