/*
 * Builds the summary shown after a folder run: a plain-text headline and counts, a two-column list
 * of failed files with their reasons when there are any, and a row with an open-folder button that
 * calls onOpenOutputFolder if set and a close button that rejects the dialog.
 */
#include "batch_summary_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvane {

BatchSummaryDialog::BatchSummaryDialog(QWidget* owner, const QString& headline, const QString& counts,
                                       const std::vector<SummaryFailure>& failures, bool outputFolderExists)
    : QDialog(owner) {
    setObjectName(QStringLiteral("batchSummaryDialog"));
    setWindowTitle(QStringLiteral("批量加水印"));
    // Window-modal: it blocks its owner window only, not the whole application.
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(460);

    auto* layout = new QVBoxLayout(this);
    auto* headlineLabel = new QLabel(headline, this);
    headlineLabel->setObjectName(QStringLiteral("summaryHeadline"));
    headlineLabel->setWordWrap(true);
    // File names and reasons are shown as written, never as markup.
    headlineLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(headlineLabel);
    auto* countsLabel = new QLabel(counts, this);
    countsLabel->setObjectName(QStringLiteral("summaryCounts"));
    countsLabel->setTextFormat(Qt::PlainText);
    countsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(countsLabel);

    if (!failures.empty()) {
        auto* list = new QTreeWidget(this);
        list->setObjectName(QStringLiteral("summaryFailures"));
        list->setHeaderLabels({QStringLiteral("文件"), QStringLiteral("原因")});
        list->setRootIsDecorated(false);
        list->setWordWrap(true);
        for (const SummaryFailure& failure : failures) {
            auto* row = new QTreeWidgetItem(list, {failure.file, failure.reason});
            // The whole path and reason on hover: the columns may cut them.
            row->setToolTip(0, failure.file);
            row->setToolTip(1, failure.reason);
        }
        list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        list->header()->setStretchLastSection(true);
        layout->addWidget(list);
        // Only with failures to list does the dialog open larger; without them it keeps its
        // minimum width and the layout's height.
        resize(640, 360);
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* open = buttons->addButton(QStringLiteral("打开输出文件夹"), QDialogButtonBox::ActionRole);
    open->setObjectName(QStringLiteral("summaryOpenFolder"));
    // Not auto-default, so Enter reaches the close button, the default, rather than opening the
    // folder.
    open->setAutoDefault(false);
    open->setEnabled(outputFolderExists);
    QPushButton* close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("summaryClose"));
    close->setDefault(true);
    // The handler is read at click time, so it may be assigned after construction; with none set
    // the click does nothing.
    connect(open, &QPushButton::clicked, this, [this] {
        if (onOpenOutputFolder) onOpenOutputFolder();
    });
    // Close has the reject role, so it and Esc both end the dialog through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

}  // namespace quorvane
