#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <functional>

namespace quorvane {

// A folder run as it goes: a bar, the count, the rate, the time left and 取消. Esc and
// the close box cancel like the button does; the window stays until the run has ended,
// since the files under way are still being finished.
class BatchProgressWindow : public QDialog {
public:
    explicit BatchProgressWindow(QWidget* owner);

    void ShowProgress(int done, int total, const QString& count, const QString& rate, const QString& timeLeft);
    // After a cancel: what is said until the run has ended.
    void ShowCancelling(const QString& text);
    // The run has ended: the window goes.
    void Finish();

    std::function<void()> onCancel;

protected:
    void reject() override;

private:
    QProgressBar* bar_;
    QLabel* count_;
    QLabel* rate_;
    QLabel* timeLeft_;
    QPushButton* cancel_;
};

}  // namespace quorvane
