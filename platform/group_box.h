#pragma once

#include <QGroupBox>
#include <QRect>
#include <QString>

namespace quorvane {

QGroupBox* CreateGroupBox(QWidget* parent, const QString& name, const QRect& geometry, const QString& title);

}  // namespace quorvane
