#pragma once

#include <QRect>
#include <QScrollBar>
#include <QString>
#include <functional>

namespace quorvane {

// A horizontal scroll bar whose position follows the thumb while it is dragged and
// which reports a change only when the position really changes.
class ScrollBar : public QScrollBar {
public:
    ScrollBar(QWidget* parent, const QString& name, const QRect& geometry);

    std::function<void()> onPositionChanged;
};

}  // namespace quorvane
