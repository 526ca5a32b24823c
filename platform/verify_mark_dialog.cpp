/*
 * A dialog collects photo paths from buttons or drops, expands folders into picture files, and
 * reads each file's invisible mark on a background worker. Check appends a Row to rows_ for each
 * file, with a table row at the same index, and counts queued reads in pending_. Each finished
 * read fills its row on the window's thread and calls onAllChecked when the count reaches zero.
 * The record button is enabled only while the selected row has a found mark. SaveRecord builds a
 * complaint record from that row, the shop name, a SHA-256 of the file and the decoded picture.
 */
#include "verify_mark_dialog.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

#include "background_work.h"
#include "batch/input_discovery.h"
#include "editor/editor_texts.h"
#include "file_dialog.h"
#include "last_folder.h"
#include "message_box.h"
#include "picture/picture_file.h"
#include "picture/upright_decode.h"
#include "text/complaint_record.h"

namespace quorvane {
namespace {

// The shop name is read from here when the dialog opens, and written when editing finishes and
// again on each saved record.
const QString kShopNameKey = QStringLiteral("invisibleMark/shopName");

QSettings UserSettings() { return QSettings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane")); }

// kColumns gives both the table's width and the size of the cells array.
enum Column { kFile, kVerdict, kShopId, kPhotoNumber, kConfidence, kColumns };

QString Path(const std::string& path) { return QString::fromStdString(path); }

}  // namespace

VerifyMarkDialog::VerifyMarkDialog(QWidget* owner, const QString& pictureFilter)
    : QDialog(owner), pictureFilter_(pictureFilter), work_(std::make_unique<BackgroundWork>()) {
    setWindowTitle(QStringLiteral("验证隐形水印"));
    setAcceptDrops(true);
    auto* intro = new QLabel(QStringLiteral("把照片或文件夹拖到这里，或用下面的按钮选择。不需要原图：被缩小、裁剪、加白边、"
                                            "截屏、转动、镜像或重新保存过的图片也能读出店铺编号和照片编号。"),
                             this);
    intro->setWordWrap(true);
    auto* chooseFiles = new QPushButton(QStringLiteral("选择照片(&P)…"), this);
    auto* chooseFolder = new QPushButton(QStringLiteral("选择文件夹(&F)…"), this);
    chooseFiles->setAutoDefault(false);
    chooseFolder->setAutoDefault(false);
    status_ = new QLabel(this);

    results_ = new QTableWidget(0, kColumns, this);
    results_->setObjectName(QStringLiteral("verifyResults"));
    results_->setHorizontalHeaderLabels(
        {QStringLiteral("文件"), QStringLiteral("结果"), QStringLiteral("店铺编号"), QStringLiteral("照片编号"),
         QStringLiteral("置信度")});
    results_->horizontalHeader()->setSectionResizeMode(kFile, QHeaderView::Stretch);
    results_->verticalHeader()->hide();
    results_->setSelectionBehavior(QAbstractItemView::SelectRows);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    shopName_ = new QLineEdit(UserSettings().value(kShopNameKey).toString(), this);
    shopName_->setObjectName(QStringLiteral("shopNameBox"));
    auto* shopLabel = new QLabel(QStringLiteral("店铺名称(&N)："), this);
    shopLabel->setBuddy(shopName_);
    record_ = new QPushButton(QStringLiteral("保存投诉记录(&R)…"), this);
    record_->setObjectName(QStringLiteral("recordButton"));
    record_->setAutoDefault(false);
    // Stays off until a row with a found mark is selected.
    record_->setEnabled(false);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);

    auto* choose = new QHBoxLayout;
    choose->addWidget(chooseFiles);
    choose->addWidget(chooseFolder);
    choose->addWidget(status_, 1);
    auto* footer = new QHBoxLayout;
    footer->addWidget(shopLabel);
    footer->addWidget(shopName_, 1);
    footer->addWidget(record_);
    footer->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(choose);
    layout->addWidget(results_, 1);
    layout->addLayout(footer);
    resize(760, 460);

    connect(chooseFiles, &QPushButton::clicked, this, [this] { ChooseFiles(); });
    connect(chooseFolder, &QPushButton::clicked, this, [this] { ChooseFolder(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(record_, &QPushButton::clicked, this, [this] { SaveRecord(); });
    connect(shopName_, &QLineEdit::editingFinished, this,
            [this] { UserSettings().setValue(kShopNameKey, shopName_->text().trimmed()); });
    connect(results_, &QTableWidget::itemSelectionChanged, this, [this] {
        const int row = results_->currentRow();
        // Only a finished read that found a mark qualifies. A row still reading, a failed read or
        // NoMark keeps the button off.
        record_->setEnabled(row >= 0 && row < static_cast<int>(rows_.size()) && rows_[row].state == RowState::Read &&
                            rows_[row].reading && rows_[row].reading->verdict == MarkVerdict::Found);
    });
}

VerifyMarkDialog::~VerifyMarkDialog() = default;

void VerifyMarkDialog::Check(const QStringList& paths) {
    std::vector<std::string> inputs;
    for (const QString& path : paths) inputs.push_back(path.toStdString());
    const DiscoveredInputs found = DiscoverInputs(inputs, false, "");
    for (const FileFailure& failure : found.failures) {
        // Stored as already Read with a failed reading, so ShowRow shows the reason and the record
        // button never enables for it.
        rows_.push_back({failure.file, RowState::Read, Fail(failure.reason)});
        ShowRow(static_cast<int>(rows_.size()) - 1);
    }
    for (const InputFile& file : found.files) {
        const int index = static_cast<int>(rows_.size());
        // The row keeps its defaults, Reading with an empty failure, until the completion replaces
        // both.
        rows_.push_back({file.path});
        ShowRow(index);
        ++pending_;
        // Shared by the worker, which writes the result, and the completion, which moves it into
        // the row.
        auto reading = std::make_shared<Result<MarkReading>>(Fail(""));
        work_->Run([reading, path = file.path] { *reading = ReadInvisibleMarkFromFile(path); },
                   [this, reading, index] {
                       // The index was captured when the read was queued. rows_ is only ever
                       // appended to, so the index still names this file's row.
                       rows_[index].reading = std::move(*reading);
                       rows_[index].state = RowState::Read;
                       ShowRow(index);
                       // pending_ counts reads across all Check calls, so onAllChecked fires only
                       // when the last outstanding read of every batch is done.
                       if (--pending_ == 0 && onAllChecked) onAllChecked();
                   });
    }
    status_->setText(pending_ > 0 ? QStringLiteral("正在读取…") : QString());
    // Covers a call that queued no read, so no completion will fire the callback.
    if (pending_ == 0 && onAllChecked) onAllChecked();
}

void VerifyMarkDialog::ShowRow(int index) {
    // Grows the table to index + 1 so its rows stay aligned with rows_. Redrawing an existing row
    // leaves the count alone.
    if (results_->rowCount() <= index) results_->setRowCount(index + 1);
    const Row& row = rows_[index];
    const bool waiting = row.state == RowState::Reading;
    QString verdict, shopId, number, confidence;
    if (waiting) {
        verdict = QStringLiteral("读取中…");
    } else if (!row.reading) {
        verdict = QStringLiteral("无法读取：") + Path(row.reading.reason());
    } else if (row.reading->verdict == MarkVerdict::NoMark) {
        verdict = QStringLiteral("没有隐形水印");
    } else {
        verdict = QStringLiteral("找到隐形水印");
        shopId = QString::number(row.reading->payload.shopId);
        number = QString::number(row.reading->payload.photoNumber);
        // Rounds to the nearest percent: a confidence of 0.874 gives 87.4 + 0.5 = 87.9, which is
        // truncated to 87%.
        confidence = QStringLiteral("%1%").arg(static_cast<int>(row.reading->confidence * 100 + 0.5));
    }
    const QString cells[kColumns] = {QFileInfo(Path(row.path)).fileName(), verdict, shopId, number, confidence};
    for (int column = 0; column < kColumns; ++column) {
        // New items replace the whole row each time, and the table takes ownership of them.
        auto* item = new QTableWidgetItem(cells[column]);
        if (column == kFile) item->setToolTip(Path(row.path));
        results_->setItem(index, column, item);
    }
    // The completion calls ShowRow before it decrements pending_, hence the test against 1: the
    // notice clears on the last outstanding read.
    if (pending_ <= 1 && !waiting) status_->setText(QString());
}

void VerifyMarkDialog::ChooseFiles() {
    if (const QStringList files = ChoosePhotoFiles(this, QStringLiteral("选择要验证的照片"), pictureFilter_); !files.isEmpty())
        Check(files);
}

void VerifyMarkDialog::ChooseFolder() {
    if (const QStringList folder = ChoosePhotoFolder(this, QStringLiteral("选择要验证的文件夹")); !folder.isEmpty())
        Check(folder);
}

void VerifyMarkDialog::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag that carries URLs is accepted here; non-local ones are dropped later, in dropEvent.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void VerifyMarkDialog::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile());
    // A drop with no local file is left unaccepted and checks nothing.
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    Check(paths);
}

void VerifyMarkDialog::SaveRecord() {
    const int index = results_->currentRow();
    // Returns quietly when nothing is selected or the selected row's reading failed.
    if (index < 0 || index >= static_cast<int>(rows_.size()) || !rows_[index].reading) return;
    const Row& row = rows_[index];
    const QFileInfo suspect(Path(row.path));
    QFileDialog dialog(this, QStringLiteral("保存投诉记录"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("PNG 图片 (*.png)")});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.setDirectory(suspect.absolutePath());
    // The name is built from the photo's own name: for a.b.jpg, completeBaseName gives a.b, which
    // takes the record suffix and .png.
    dialog.selectFile(suspect.completeBaseName() + QStringLiteral("-投诉记录.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::string output = dialog.selectedFiles().front().toStdString();

    ComplaintRecord record;
    record.file = suspect.fileName().toStdString();
    record.payload = row.reading->payload;
    record.confidence = row.reading->confidence;
    record.shopName = shopName_->text().trimmed().toStdString();
    // Saved again here, so the name last used in a record is the one remembered.
    UserSettings().setValue(kShopNameKey, shopName_->text().trimmed());
    // The trailing t adds the time-zone abbreviation to the local time.
    record.checkedAt = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t")).toStdString();
    QFile file(Path(row.path));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The file is read again now for the hash. A file that has gone or cannot be read stops the
    // save with a message.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        ShowMessageBox(QStringLiteral("无法读取 ") + Path(row.path), QString::fromUtf8(kErrorCaption));
        return;
    }
    record.sha256 = hash.result().toHex().toStdString();
    // The picture is decoded upright for the record, apart from the hash, which covers the raw
    // bytes.
    Result<SharedPicture> picture = ReadPictureFile(row.path, DecodeUprightPicture);
    if (!picture) {
        ShowMessageBox(QStringLiteral("无法读取 ") + Path(row.path) + QStringLiteral("：") + Path(picture.reason()),
                       QString::fromUtf8(kErrorCaption));
        return;
    }
    record.picture = std::move(picture).value();
    // On success only the status line changes; a failure shows the writer's reason.
    if (Status written = WriteComplaintRecord(record, output); !written)
        ShowMessageBox(QStringLiteral("无法保存投诉记录：") + Path(written.reason()), QString::fromUtf8(kErrorCaption));
    else
        status_->setText(QStringLiteral("投诉记录已保存：") + QString::fromStdString(output));
}

}  // namespace quorvane
