#pragma once

#include <QEventLoop>
#include <QPoint>
#include <QRect>
#include <cstdint>

class QWidget;

namespace quorvane {

// Moving or sizing a window by following the pointer until the left button is released,
// for when the window system offers no move or size of its own (no window manager).
// Run() returns after the release.
class MoveResizeLoop {
public:
    enum class Mode { Move, SizeRight, SizeBottomRight };

    MoveResizeLoop(QWidget& window, Mode mode, QPoint pointerStart);

    void Run();
    void PointerMoved(QPoint globalPointer);
    void ButtonReleased();

private:
    QWidget& window_;
    Mode mode_;
    QPoint pointerStart_;
    QRect geometryStart_;
    QEventLoop loop_;
};

}  // namespace quorvane
