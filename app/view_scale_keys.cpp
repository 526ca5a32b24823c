#include "view_scale_keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <utility>

namespace quorvane {

void BindViewScaleKeys(QWidget* page, CanvasWidget* canvas) {
    using Scale = CanvasWidget::DisplayScale;
    const std::pair<QKeySequence, Scale> bindings[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_0), Scale::Fit},
        {QKeySequence(Qt::Key_F), Scale::Fit},
        {QKeySequence(Qt::CTRL | Qt::Key_1), Scale::ActualSize},
        {QKeySequence(Qt::Key_1), Scale::ActualSize},
    };
    for (const auto& [keys, scale] : bindings) {
        // Owned by the page: the keys act only while the editor page is shown, so they
        // never reach past it into the browser's page.
        auto* shortcut = new QShortcut(keys, page);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, canvas, [canvas, scale = scale] { canvas->SetDisplayScale(scale); });
    }
}

}  // namespace quorvane
