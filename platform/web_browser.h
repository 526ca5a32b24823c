#pragma once

#include <QRect>
#include <QString>
#include <QUrl>
#include <QWebEngineView>

namespace quorvane {

// An embedded browser that shows nothing until it is pointed at an address. Its page
// follows only web addresses (http and https) and the empty page; frames inside a web
// page may also hold the page's own content. When a page cannot be reached, a short
// message in the window's language stands in for the engine's error page.
QWebEngineView* CreateWebBrowser(QWidget* parent, const QString& name, const QRect& geometry);

enum class BrowserFrame { Main, Inner };

// Whether the browser may go to `address` in a frame of that kind: http, https and
// "about:blank" anywhere; in inner frames also what a page makes of its own content
// (about:srcdoc, blob: and data:). Links to files, scripts and other programs' schemes are
// never followed.
bool IsBrowsableAddress(const QUrl& address, BrowserFrame frame);

}  // namespace quorvane
