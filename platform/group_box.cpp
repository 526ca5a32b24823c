#include "group_box.h"

#include <QStyle>
#include <QStyleOptionGroupBox>

#include "control_placement.h"

namespace quorvane {

QGroupBox* CreateGroupBox(QWidget* parent, const QString& name, const QRect& geometry, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    PlaceControl(box, name, geometry);
    return box;
}

int GroupBoxTitleBottom(const QGroupBox& box) {
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    // The label's box has room around the text, which stands in its middle. The text's
    // own size counts: glyphs from a fallback font may stand taller than the box's font.
    const QRect text = QStyle::alignedRect(box.layoutDirection(), Qt::AlignVCenter,
                                           box.fontMetrics().size(0, box.title()), label);
    return text.bottom() + 1;
}

}  // namespace quorvane
