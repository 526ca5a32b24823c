#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

namespace quorvane {

// One file that gave no output, as the summary lists it.
struct SummaryFailure {
    QString file;
    QString reason;
};

// What a folder run came to: a headline, the counts, every failure with its file and
// reason, and buttons to open the output folder and to close. Enter and Esc close it.
class BatchSummaryDialog : public QDialog {
public:
    BatchSummaryDialog(QWidget* owner, const QString& headline, const QString& counts,
                       const std::vector<SummaryFailure>& failures, bool outputFolderExists);

    std::function<void()> onOpenOutputFolder;
};

}  // namespace quorvane
