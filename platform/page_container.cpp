/*
 * Creates pageCount empty pages owned by the container, makes page 0 current, and calls onResized,
 * when it is set, after the base class has handled each resize.
 */
#include "page_container.h"

#include "control_placement.h"

namespace quorvane {

PageContainer::PageContainer(QWidget* parent, const QString& name, const QRect& geometry, int pageCount)
    : QStackedWidget(parent) {
    PlaceControl(this, name, geometry);
    for (int i = 0; i < pageCount; ++i) addWidget(new QWidget(this));
    setCurrentIndex(0);
}

void PageContainer::resizeEvent(QResizeEvent* event) {
    QStackedWidget::resizeEvent(event);
    if (onResized) onResized();
}

}  // namespace quorvane
