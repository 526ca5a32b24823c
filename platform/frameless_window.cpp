#include "frameless_window.h"

#include "control_placement.h"

namespace quorvane {

FramelessWindow::FramelessWindow(const QString& name, const QRect& geometry, const QString& title)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    PlaceControl(this, name, geometry);
    setWindowTitle(title);
}

}  // namespace quorvane
