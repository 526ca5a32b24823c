#pragma once

#include <QGroupBox>
#include <QRect>
#include <QString>

namespace quorvane {

QGroupBox* CreateGroupBox(QWidget* parent, const QString& name, const QRect& geometry, const QString& title);

// The first row below the box's title text, in the box, as the style draws the title.
int GroupBoxTitleBottom(const QGroupBox& box);

}  // namespace quorvane
