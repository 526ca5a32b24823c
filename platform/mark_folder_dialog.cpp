/*
 * A window-modal dialog for marking many photos at once: a list of chosen files and folders, a
 * subfolder option, an output folder, a row of preview slots and a note line, with an optional
 * settings panel on the right. The dialog only collects choices and shows results; each change of
 * sources, subfolder option or output folder calls onChoicesChanged, and the owner answers through
 * ShowPhotoCount, ShowPreview, ShowPreviewFailure, ShowNote and SetStartEnabled. 开始 runs onStart
 * instead of closing, so the dialog stays open until the owner closes it or the user cancels.
 */
#include "mark_folder_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QStyle>
#include <QVBoxLayout>

#include "file_dialog.h"
#include "last_folder.h"

namespace quorvane {

namespace {

// Creates a push button in `parent` with an object name that identifies it for lookups by name.
QPushButton* DialogButton(QWidget* parent, const QString& name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Enter belongs to 开始 wherever the focus is.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The settings panel, when given, is reparented to the dialog, so it is deleted with the dialog.
MarkFolderDialog::MarkFolderDialog(QWidget* owner, QWidget* settingsPanel, const QString& pictureFilter)
    : QDialog(owner), pictureFilter_(pictureFilter) {
    setObjectName(QStringLiteral("markFolderDialog"));
    setWindowTitle(QStringLiteral("批量加水印"));
    // Window-modal: only the owner window is blocked while the dialog is open.
    setWindowModality(Qt::WindowModal);

    auto* photos = new QGroupBox(QStringLiteral("照片"), this);
    sources_ = new QListWidget(photos);
    sources_->setObjectName(QStringLiteral("photoSources"));
    // Extended selection lets RemoveSelected drop several entries at once.
    sources_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QPushButton* addFiles = DialogButton(photos, QStringLiteral("addFiles"), QStringLiteral("添加文件…"));
    QPushButton* addFolder = DialogButton(photos, QStringLiteral("addFolder"), QStringLiteral("添加文件夹…"));
    QPushButton* remove = DialogButton(photos, QStringLiteral("removeSources"), QStringLiteral("移除"));
    recursive_ = new QCheckBox(QStringLiteral("包含子文件夹"), photos);
    recursive_->setObjectName(QStringLiteral("includeSubfolders"));
    photoCount_ = new QLabel(photos);
    photoCount_->setObjectName(QStringLiteral("photoCount"));
    connect(addFiles, &QPushButton::clicked, this, &MarkFolderDialog::AddFiles);
    connect(addFolder, &QPushButton::clicked, this, &MarkFolderDialog::AddFolder);
    connect(remove, &QPushButton::clicked, this, &MarkFolderDialog::RemoveSelected);
    // Toggling the subfolder box reports a change of choices, just as adding or removing sources
    // does.
    connect(recursive_, &QCheckBox::toggled, this, &MarkFolderDialog::ChoicesChanged);

    auto* photoButtons = new QVBoxLayout;
    photoButtons->addWidget(addFiles);
    photoButtons->addWidget(addFolder);
    photoButtons->addWidget(remove);
    photoButtons->addStretch();
    auto* photosLayout = new QGridLayout(photos);
    photosLayout->addWidget(sources_, 0, 0);
    photosLayout->addLayout(photoButtons, 0, 1);
    auto* photosFooter = new QHBoxLayout;
    photosFooter->addWidget(recursive_);
    photosFooter->addStretch();
    photosFooter->addWidget(photoCount_);
    photosLayout->addLayout(photosFooter, 1, 0, 1, 2);

    auto* output = new QGroupBox(QStringLiteral("输出文件夹"), this);
    outputFolder_ = new QLineEdit(output);
    outputFolder_->setObjectName(QStringLiteral("outputFolder"));
    QPushButton* chooseOutput = DialogButton(output, QStringLiteral("chooseOutputFolder"), QStringLiteral("选择…"));
    connect(chooseOutput, &QPushButton::clicked, this, &MarkFolderDialog::ChooseOutputFolder);
    // Typed text is reported only when editing finishes, not on every keystroke.
    connect(outputFolder_, &QLineEdit::editingFinished, this, &MarkFolderDialog::ChoicesChanged);
    auto* outputLayout = new QHBoxLayout(output);
    outputLayout->addWidget(outputFolder_);
    outputLayout->addWidget(chooseOutput);

    auto* previews = new QGroupBox(QStringLiteral("预览（前 %1 张）").arg(kPreviewCount), this);
    auto* previewLayout = new QHBoxLayout(previews);
    // Each slot is a fixed square of kPreviewSide; ShowPreview and ShowPreviewFailure address the
    // slots by their index in previews_.
    for (int i = 0; i < kPreviewCount; ++i) {
        auto* slot = new QLabel(previews);
        slot->setObjectName(QStringLiteral("preview%1").arg(i));
        slot->setFixedSize(kPreviewSide, kPreviewSide);
        slot->setAlignment(Qt::AlignCenter);
        slot->setWordWrap(true);
        previewLayout->addWidget(slot);
        previews_.push_back(slot);
    }

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("markFolderNote"));
    note_->setWordWrap(true);
    // Plain text format: a note is never read as rich-text markup.
    note_->setTextFormat(Qt::PlainText);
    note_->setStyleSheet(QStringLiteral("color: #b03a12;"));
    // Hidden until ShowNote gives it non-empty text.
    note_->hide();

    auto* buttons = new QDialogButtonBox(this);
    start_ = buttons->addButton(QStringLiteral("开始"), QDialogButtonBox::AcceptRole);
    start_->setObjectName(QStringLiteral("startMarking"));
    // Default button: Enter anywhere in the dialog triggers 开始, since every other button here is
    // not auto-default.
    start_->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setAutoDefault(false);
    // accepted reaches the overridden accept, which runs onStart rather than closing the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &MarkFolderDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &MarkFolderDialog::reject);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    // The photo group takes the spare height of the left column, and the left column takes the
    // spare width beside the settings panel.
    left->addWidget(photos, 1);
    left->addWidget(output);
    top->addLayout(left, 1);
    if (settingsPanel != nullptr) {
        settingsPanel->setParent(this);
        top->addWidget(settingsPanel);
    }
    auto* layout = new QVBoxLayout(this);
    // The top row grows with the dialog; previews, note and buttons keep their natural height.
    layout->addLayout(top, 1);
    layout->addWidget(previews);
    layout->addWidget(note_);
    layout->addWidget(buttons);
}

// Each path is stored in absolute form and skipped when already listed, so the same file given
// twice, relatively or absolutely, appears once. Example: adding a.jpg, then a.jpg again, leaves
// one entry, and the second call reports no change.
void MarkFolderDialog::AddSources(const QStringList& paths) {
    bool added = false;
    for (const QString& path : paths) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        if (Sources().contains(absolute)) continue;
        // Whether the path is a folder decides only the icon; the item text is the path that
        // Sources returns.
        const bool folder = QFileInfo(absolute).isDir();
        auto* item = new QListWidgetItem(style()->standardIcon(folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon),
                                         absolute, sources_);
        item->setToolTip(absolute);
        added = true;
    }
    // Only a call that adds at least one entry reports a change.
    if (added) ChoicesChanged();
}

// Paths come back in list order, one per item text.
QStringList MarkFolderDialog::Sources() const {
    QStringList paths;
    for (int i = 0; i < sources_->count(); ++i) paths << sources_->item(i)->text();
    return paths;
}

bool MarkFolderDialog::Recursive() const { return recursive_->isChecked(); }

// setChecked fires toggled only when the state changes, and that reports a change of choices.
void MarkFolderDialog::SetRecursive(bool recursive) { recursive_->setChecked(recursive); }

// Trimmed, so spaces around a typed folder do not count.
QString MarkFolderDialog::OutputFolder() const { return outputFolder_->text().trimmed(); }

void MarkFolderDialog::SetOutputFolder(const QString& folder) {
    // Setting the same text again reports no change; the comparison is with the untrimmed text.
    if (folder == outputFolder_->text()) return;
    outputFolder_->setText(folder);
    ChoicesChanged();
}

void MarkFolderDialog::ShowPhotoCount(const QString& text) { photoCount_->setText(text); }

// Empties every slot, picture or text and tooltip alike, before a new round of previews.
void MarkFolderDialog::ClearPreviews() {
    for (QLabel* slot : previews_) {
        slot->clear();
        slot->setToolTip(QString());
    }
}

void MarkFolderDialog::ShowPreview(int index, const QImage& image, const QString& fileName) {
    // Indexes outside the slots are ignored.
    if (index < 0 || index >= kPreviewCount) return;
    QPixmap pixmap = QPixmap::fromImage(image);
    // Made at the screen's pixel density: shown one image pixel per device pixel.
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    // The tooltip names the file shown in the slot.
    previews_[size_t(index)]->setPixmap(pixmap);
    previews_[size_t(index)]->setToolTip(fileName);
}

void MarkFolderDialog::ShowPreviewFailure(int index, const QString& fileName, const QString& reason) {
    if (index < 0 || index >= kPreviewCount) return;
    // The slot shows a fixed failure text; the file name and the reason go on separate lines of
    // its tooltip.
    previews_[size_t(index)]->setText(QStringLiteral("无法预览"));
    previews_[size_t(index)]->setToolTip(fileName + QStringLiteral("\n") + reason);
}

void MarkFolderDialog::ShowNote(const QString& text) {
    note_->setText(text);
    // Empty text hides the note line.
    note_->setVisible(!text.isEmpty());
}

void MarkFolderDialog::SetStartEnabled(bool enabled) { start_->setEnabled(enabled); }

// 开始 only reports to the owner; the dialog closes when the owner decides. Enter while the start
// button is disabled does nothing.
void MarkFolderDialog::accept() {
    if (start_->isEnabled() && onStart) onStart();
}

void MarkFolderDialog::AddFiles() {
    // A cancelled choice gives an empty list and adds nothing.
    if (const QStringList files = ChoosePhotoFiles(this, QStringLiteral("添加文件"), pictureFilter_); !files.isEmpty())
        AddSources(files);
}

void MarkFolderDialog::AddFolder() {
    if (const QStringList folder = ChoosePhotoFolder(this, QStringLiteral("添加文件夹")); !folder.isEmpty())
        AddSources(folder);
}

void MarkFolderDialog::ChooseOutputFolder() {
    // This chooser starts in the current output folder rather than the remembered one, and its
    // choice does not change the remembered folder.
    QFileDialog dialog(this, QStringLiteral("选择输出文件夹"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!OutputFolder().isEmpty()) dialog.setDirectory(OutputFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    SetOutputFolder(dialog.selectedFiles().front());
}

// Deleting a QListWidgetItem removes it from its list widget.
void MarkFolderDialog::RemoveSelected() {
    const QList<QListWidgetItem*> selected = sources_->selectedItems();
    // With nothing selected, no change is reported.
    if (selected.isEmpty()) return;
    qDeleteAll(selected);
    ChoicesChanged();
}

// The single point where every change of choices reaches the owner; without a handler, changes go
// unreported.
void MarkFolderDialog::ChoicesChanged() {
    if (onChoicesChanged) onChoicesChanged();
}

}  // namespace quorvane
