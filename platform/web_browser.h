#pragma once

#include <QRect>
#include <QString>
#include <QUrl>
#include <QWebEngineView>

namespace quorvane {

// An embedded browser that shows nothing until it is pointed at an address. It follows
// only web addresses (http and https) and the empty page.
QWebEngineView* CreateWebBrowser(QWidget* parent, const QString& name, const QRect& geometry);

// Whether the browser may go to `address`: http, https and "about:blank"; links to files,
// data, scripts and other programs' schemes are not followed.
bool IsBrowsableAddress(const QUrl& address);

}  // namespace quorvane
