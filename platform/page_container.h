#pragma once

#include <QRect>
#include <QStackedWidget>
#include <QString>
#include <functional>

namespace quorvane {

// Pages numbered from 0 with a writable current page and no tab strip: the program's
// own navigation bar switches them.
class PageContainer : public QStackedWidget {
public:
    PageContainer(QWidget* parent, const QString& name, const QRect& geometry, int pageCount);
    QWidget* page(int index) const { return widget(index); }

    // Heard after every change of the container's size, so the pages can follow it.
    std::function<void()> onResized;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace quorvane
