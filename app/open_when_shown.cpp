#include "open_when_shown.h"

#include <QEvent>
#include <QTimer>
#include <functional>
#include <utility>

#include "editor/loading.h"

namespace quorvane {

namespace {

// Waits for the window's first paint and runs `then` when the event loop is next free,
// which is after the painted window has been put on the screen. A child of the window,
// so it goes with it, and nothing runs if the window is never drawn.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget& window, std::function<void()> then) : QObject(&window), then_(std::move(then)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                then_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

void LoadPictureWhenShown(LoadedMainWindow& loaded, std::string fileName) {
    EditorContext& editor = loaded.editorPage->context();
    new AfterFirstPaint(*loaded.form->window, [&editor, fileName = std::move(fileName)] { LoadPicture(editor, fileName); });
}

}  // namespace quorvane
