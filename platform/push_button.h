/*
 * Makes a placed push button with its text that does not take Enter.
 */
#pragma once

#include <QPushButton>
#include <QRect>
#include <QString>

namespace quorvane {

QPushButton* CreatePushButton(QWidget* parent, const QString& name, const QRect& geometry, const QString& text);

}  // namespace quorvane
