#pragma once

#include <QFrame>
#include <QRect>
#include <QString>

namespace quorvane {

// A box with a sunken border and no picture; it frames what lies inside it.
QFrame* CreatePictureBox(QWidget* parent, const QString& name, const QRect& geometry);

}  // namespace quorvane
