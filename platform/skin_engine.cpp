/*
 * One event filter on qApp, made on the first attach, holds the sheet and the detached windows; it
 * dresses each window as it is shown, attach also restyles the windows already open, and detach
 * empties one window's sheet.
 */
#include "skin_engine.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QSet>

namespace quorvane {

namespace {

// Dresses each window as it is shown; windows taken off the skin stay plain.
class SkinDresser : public QObject {
public:
    QString styleSheet;
    QSet<const QWidget*> detached;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // Skips a window that already wears this sheet.
            if (widget->isWindow() && !detached.contains(widget) && widget->styleSheet() != styleSheet)
                widget->setStyleSheet(styleSheet);
        }
        return false;
    }
};

QPointer<SkinDresser>& Dresser() {
    static QPointer<SkinDresser> dresser;
    return dresser;
}

}  // namespace

bool SkinH_AttachRes(std::span<const uint8_t> skinData) {
    // Empty data or no application returns false and leaves any earlier skin as it is.
    if (skinData.empty() || qApp == nullptr) return false;
    if (!Dresser()) {
        Dresser() = new SkinDresser;
        Dresser()->setParent(qApp);
        qApp->installEventFilter(Dresser());
    }
    Dresser()->styleSheet =
        QString::fromUtf8(reinterpret_cast<const char*>(skinData.data()), static_cast<qsizetype>(skinData.size()));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!Dresser()->detached.contains(window)) window->setStyleSheet(Dresser()->styleSheet);
    }
    return true;
}

bool SkinH_DetachEx(QWidget* window) {
    if (!Dresser() || window == nullptr) return false;
    Dresser()->detached.insert(window);
    // The pointer leaves the set when the window is destroyed, so a later widget at the same
    // address is not taken as detached.
    QObject::connect(window, &QObject::destroyed, Dresser(),
                     [dresser = Dresser(), window] { dresser->detached.remove(window); });
    window->setStyleSheet(QString());
    return true;
}

}  // namespace quorvane
