/*
 * Builds a placed frame drawn as a sunken panel with a two-pixel line; the frame itself holds no
 * image.
 */
#include "picture_box.h"

#include "control_placement.h"

namespace quorvane {

QFrame* CreatePictureBox(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* box = new QFrame(parent);
    PlaceControl(box, name, geometry);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setLineWidth(2);
    return box;
}

}  // namespace quorvane
