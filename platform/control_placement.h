#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace quorvane {

// Every control is addressed by its form name and laid out in pixels inside its
// parent, so each one is created the same way.
inline void PlaceControl(QWidget* control, const QString& name, const QRect& geometry) {
    control->setObjectName(name);
    control->setGeometry(geometry);
}

}  // namespace quorvane
