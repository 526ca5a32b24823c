#include "group_box.h"

#include "control_placement.h"

namespace quorvane {

QGroupBox* CreateGroupBox(QWidget* parent, const QString& name, const QRect& geometry, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    PlaceControl(box, name, geometry);
    return box;
}

}  // namespace quorvane
