#include "push_button.h"

#include "control_placement.h"

namespace quorvane {

QPushButton* CreatePushButton(QWidget* parent, const QString& name, const QRect& geometry, const QString& text) {
    auto* button = new QPushButton(text, parent);
    PlaceControl(button, name, geometry);
    // Buttons on the page must not steal Enter from whatever has focus.
    button->setAutoDefault(false);
    return button;
}

}  // namespace quorvane
