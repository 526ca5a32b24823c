#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace quorvane {

// A top-level window without system caption or frame: its client area is its whole
// rectangle, and the program draws its own caption and borders.
class FramelessWindow : public QWidget {
public:
    FramelessWindow(const QString& name, const QRect& geometry, const QString& title);
};

}  // namespace quorvane
