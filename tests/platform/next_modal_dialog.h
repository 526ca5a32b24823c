#pragma once

// Lets a test act on the next modal dialog the code under test opens, from inside that
// dialog's own event loop, as a person would.

#include <QApplication>
#include <QTimer>
#include <functional>

namespace quorvane {

// Runs `act` once with the first modal widget that appears; `act` must close it.
inline void OnNextModalDialog(std::function<void(QWidget&)> act) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start(10);
}

}  // namespace quorvane
