#include "web_browser.h"

#include "control_placement.h"

namespace quorvane {

QWebEngineView* CreateWebBrowser(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* browser = new QWebEngineView(parent);
    PlaceControl(browser, name, geometry);
    return browser;
}

}  // namespace quorvane
