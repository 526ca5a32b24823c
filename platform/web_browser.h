#pragma once

#include <QRect>
#include <QString>
#include <QWebEngineView>

namespace quorvane {

// An embedded browser that shows nothing until it is pointed at an address.
QWebEngineView* CreateWebBrowser(QWidget* parent, const QString& name, const QRect& geometry);

}  // namespace quorvane
