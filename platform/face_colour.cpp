/*
 * Reads the application palette's button colour and packs it as 0x00BBGGRR, with red in the low
 * byte.
 */
#include "face_colour.h"

#include <QApplication>
#include <QPalette>

namespace quorvane {

uint32_t PlatformFaceColour() {
    const QColor face = QApplication::palette().color(QPalette::Button);
    return static_cast<uint32_t>(face.blue()) << 16 | static_cast<uint32_t>(face.green()) << 8 |
           static_cast<uint32_t>(face.red());
}

}  // namespace quorvane
