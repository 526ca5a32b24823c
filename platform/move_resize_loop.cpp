/*
 * Follows the pointer to move or size a window: Run grabs the mouse and spins a local loop,
 * PointerMoved applies each position, and ButtonReleased quits the loop so that Run releases the
 * mouse and returns.
 */
#include "move_resize_loop.h"

#include <QWidget>
#include <algorithm>

namespace quorvane {

MoveResizeLoop::MoveResizeLoop(QWidget& window, Mode mode, QPoint pointerStart)
    : window_(window), mode_(mode), pointerStart_(pointerStart), geometryStart_(window.geometry()) {}

void MoveResizeLoop::Run() {
    window_.grabMouse();
    loop_.exec();
    window_.releaseMouse();
}

void MoveResizeLoop::PointerMoved(QPoint globalPointer) {
    const QPoint offset = globalPointer - pointerStart_;
    switch (mode_) {
        case Mode::Move: window_.move(geometryStart_.topLeft() + offset); break;
        case Mode::SizeRight:
            // Offsets are measured from the starting geometry, and a size never drops below 1:
            // width 300 dragged 400 to the left gives 1.
            window_.resize(std::max(1, geometryStart_.width() + offset.x()), geometryStart_.height());
            break;
        case Mode::SizeBottomRight:
            window_.resize(std::max(1, geometryStart_.width() + offset.x()),
                           std::max(1, geometryStart_.height() + offset.y()));
            break;
    }
}

void MoveResizeLoop::ButtonReleased() { loop_.quit(); }

}  // namespace quorvane
