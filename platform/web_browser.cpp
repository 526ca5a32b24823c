#include "web_browser.h"

#include <QWebEnginePage>

#include "control_placement.h"

namespace quorvane {

namespace {

class WebOnlyPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        return IsBrowsableAddress(url);
    }
};

}  // namespace

bool IsBrowsableAddress(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return true;
    return address == QUrl(QStringLiteral("about:blank"));
}

QWebEngineView* CreateWebBrowser(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* browser = new QWebEngineView(parent);
    browser->setPage(new WebOnlyPage(browser));
    PlaceControl(browser, name, geometry);
    return browser;
}

}  // namespace quorvane
