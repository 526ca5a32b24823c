#include "batch_progress_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvane {

BatchProgressWindow::BatchProgressWindow(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("batchProgressWindow"));
    setWindowTitle(QStringLiteral("批量加水印"));
    // The editor stays usable while a run goes on: the run works on copies of its settings.
    setWindowModality(Qt::NonModal);
    // Nothing to minimise or enlarge: the window goes when the run ends.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumWidth(420);

    bar_ = new QProgressBar(this);
    bar_->setTextVisible(false);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("progressCount"));
    rate_ = new QLabel(this);
    rate_->setObjectName(QStringLiteral("progressRate"));
    timeLeft_ = new QLabel(this);
    timeLeft_->setObjectName(QStringLiteral("progressTimeLeft"));
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    cancel_->setObjectName(QStringLiteral("progressCancel"));
    // Enter must not end a long run by accident; Esc is the key that cancels.
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &BatchProgressWindow::reject);

    auto* figures = new QHBoxLayout;
    figures->addWidget(count_);
    figures->addStretch();
    figures->addWidget(rate_);
    figures->addSpacing(16);
    figures->addWidget(timeLeft_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addLayout(figures);
    layout->addLayout(buttons);
}

void BatchProgressWindow::ShowProgress(int done, int total, const QString& count, const QString& rate,
                                       const QString& timeLeft) {
    bar_->setRange(0, total > 0 ? total : 1);
    bar_->setValue(total > 0 ? done : 1);
    count_->setText(count);
    rate_->setText(rate);
    if (cancel_->isEnabled()) timeLeft_->setText(timeLeft);
}

void BatchProgressWindow::ShowCancelling(const QString& text) {
    cancel_->setEnabled(false);
    timeLeft_->setText(text);
}

void BatchProgressWindow::Finish() { QDialog::done(Accepted); }

void BatchProgressWindow::reject() {
    // The window stays: it goes with Finish once the files under way are written.
    if (cancel_->isEnabled() && onCancel) onCancel();
}

}  // namespace quorvane
