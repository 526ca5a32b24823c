#include "web_browser.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>

#include "control_placement.h"

namespace quorvane {

namespace {

// The stand-in for the engine's error page. It carries no script, and a policy that
// forbids any, so the failed address, escaped as well, can only ever be shown as text.
QString UnreachablePageHtml(const QUrl& failedAddress) {
    return QStringLiteral(
               "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
               "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">"
               "<title>无法打开网页</title>"
               "<style>body{font-family:sans-serif;margin:48px 32px;color:#333}"
               "h1{font-size:18px;font-weight:normal}p{font-size:13px;line-height:1.6;word-break:break-all}</style>"
               "</head><body><h1>暂时无法打开优惠商品页面</h1>"
               "<p>无法连接到 %1</p><p>请检查网络连接，稍后再点击“优惠商品”重试。</p></body></html>")
        .arg(failedAddress.toDisplayString().toHtmlEscaped());
}

bool IsSchemeOf(const QUrl& address, const char* scheme) {
    return address.scheme().compare(QLatin1String(scheme), Qt::CaseInsensitive) == 0;
}

bool IsWebAddress(const QUrl& address) { return IsSchemeOf(address, "http") || IsSchemeOf(address, "https"); }

class WebOnlyPage : public QWebEnginePage {
public:
    explicit WebOnlyPage(QObject* parent) : QWebEnginePage(parent) {
        connect(this, &QWebEnginePage::loadingChanged, this, &WebOnlyPage::ReplaceErrorPage);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        // Our own message is loaded as a data address, which no web page may open in the
        // main frame: it is let through once, when the program itself asked for it.
        if (showingOwnMessage_ && isMainFrame && type == NavigationTypeTyped &&
            url.scheme() == QLatin1String("data")) {
            showingOwnMessage_ = false;
            return true;
        }
        return IsBrowsableAddress(url, isMainFrame ? BrowserFrame::Main : BrowserFrame::Inner);
    }

private:
    void ReplaceErrorPage(const QWebEngineLoadingInfo& loading) {
        // A stopped or refused navigation is no failure to reach the page, and only a web
        // page can be out of reach.
        if (loading.status() != QWebEngineLoadingInfo::LoadFailedStatus || !loading.isErrorPage() ||
            !IsWebAddress(loading.url())) {
            return;
        }
        showingOwnMessage_ = true;
        setHtml(UnreachablePageHtml(loading.url()));
    }

    bool showingOwnMessage_ = false;
};

}  // namespace

bool IsBrowsableAddress(const QUrl& address, BrowserFrame frame) {
    if (IsWebAddress(address)) return true;
    if (address == QUrl(QStringLiteral("about:blank"))) return true;
    if (frame == BrowserFrame::Main) return false;
    return address == QUrl(QStringLiteral("about:srcdoc")) || IsSchemeOf(address, "blob") ||
           IsSchemeOf(address, "data");
}

QWebEngineView* CreateWebBrowser(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* browser = new QWebEngineView(parent);
    browser->setPage(new WebOnlyPage(browser));
    PlaceControl(browser, name, geometry);
    return browser;
}

}  // namespace quorvane
