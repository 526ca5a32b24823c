#pragma once

#include <QRect>
#include <QStackedWidget>
#include <QString>

namespace quorvane {

// Pages numbered from 0 with a writable current page and no tab strip: the program's
// own navigation bar switches them.
class PageContainer : public QStackedWidget {
public:
    PageContainer(QWidget* parent, const QString& name, const QRect& geometry, int pageCount);
    QWidget* page(int index) const { return widget(index); }
};

}  // namespace quorvane
