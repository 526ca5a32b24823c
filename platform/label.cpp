/*
 * Makes a QLabel with the given text under the parent, then names and places it through
 * PlaceControl.
 */
#include "label.h"

#include "control_placement.h"

namespace quorvane {

QLabel* CreateLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& text) {
    auto* label = new QLabel(text, parent);
    PlaceControl(label, name, geometry);
    return label;
}

}  // namespace quorvane
