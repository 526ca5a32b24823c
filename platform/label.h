/*
 * Declares the factory for a named, placed QLabel child control.
 */
#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

namespace quorvane {

QLabel* CreateLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& text);

}  // namespace quorvane
