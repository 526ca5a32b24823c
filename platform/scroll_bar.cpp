/*
 * Places a horizontal bar with tracking on, so valueChanged, and with it onPositionChanged,
 * arrives during thumb drags.
 */
#include "scroll_bar.h"

#include "control_placement.h"

namespace quorvane {

ScrollBar::ScrollBar(QWidget* parent, const QString& name, const QRect& geometry)
    : QScrollBar(Qt::Horizontal, parent) {
    PlaceControl(this, name, geometry);
    setTracking(true);
    connect(this, &QAbstractSlider::valueChanged, this, [this](int) {
        if (onPositionChanged) onPositionChanged();
    });
}

}  // namespace quorvane
