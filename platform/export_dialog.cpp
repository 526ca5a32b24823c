/*
 * Builds the export dialog from the settings panel, an output-name row and export and cancel
 * buttons, and keeps the output name in step with the chosen format. Show stores the settings in
 * shown_ and fills the panel. ShowDefaultName and Browse both start from shown_ and lay the
 * panel's current values over it, so fields the panel lacks reach outputNameFor_ unchanged. The
 * name in the field is replaced only while it still equals defaultName_.
 */
#include "export_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane {

ExportDialog::ExportDialog(QWidget* owner, std::function<std::string(const BatchOptions&)> outputNameFor)
    : QDialog(owner), outputNameFor_(std::move(outputNameFor)), browseDialog_(this) {
    setWindowTitle(QStringLiteral("导出图片"));
    setObjectName(QStringLiteral("exportDialog"));
    panel_ = new ExportSettingsPanel(this);

    outputName_ = new QLineEdit(this);
    outputName_->setObjectName(QStringLiteral("outputNameEdit"));
    // Room for roughly 64 average characters of a path.
    outputName_->setMinimumWidth(fontMetrics().averageCharWidth() * 64);
    browse_ = new QPushButton(QStringLiteral("浏览(&B)…"), this);
    browse_->setAutoDefault(false);
    auto* outputLabel = new QLabel(QStringLiteral("导出到(&O)："), this);
    outputLabel->setBuddy(outputName_);
    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(outputLabel);
    outputRow->addWidget(outputName_, 1);
    outputRow->addWidget(browse_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* exportButton = buttons->addButton(QStringLiteral("导出"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    // Enter exports from any field; the panel's own buttons never take it.
    exportButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel_);
    layout->addSpacing(6);
    layout->addLayout(outputRow);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse_, &QPushButton::clicked, this, [this] { Browse(); });
    connect(panel_->formatChooser(), &QComboBox::currentIndexChanged, this, [this] { ShowDefaultName(); });
}

void ExportDialog::Show(const MarkDocument& settings) {
    // Only the MarkDocument part of shown_ is replaced; the fields BatchOptions adds keep their
    // earlier values.
    static_cast<MarkDocument&>(shown_) = settings;
    panel_->Show(settings);
    outputName_->clear();
    // With both cleared, the empty field equals the empty default, so the next call takes the name
    // as not the user's and fills it in.
    defaultName_.clear();
    ShowDefaultName();
}

std::string ExportDialog::OutputName() const { return outputName_->text().trimmed().toStdString(); }

void ExportDialog::ShowDefaultName() {
    // A name the user typed or chose is theirs: a change of format leaves it alone.
    if (outputName_->text() != defaultName_) return;
    BatchOptions settings = shown_;
    panel_->Read(settings);
    defaultName_ = QString::fromStdString(outputNameFor_(settings));
    outputName_->setText(defaultName_);
}

void ExportDialog::Browse() {
    BatchOptions settings = shown_;
    panel_->Read(settings);
    browseDialog_.type = FileDialogObject::Type::Save;
    // The filter follows the format chosen in the panel now, not the one last shown; anything but
    // PNG or WebP is offered as JPG.
    browseDialog_.filter = settings.format == OutputFormat::Png    ? QStringLiteral("PNG文件|*.png")
                           : settings.format == OutputFormat::Webp ? QStringLiteral("WebP文件|*.webp")
                                                                   : QStringLiteral("JPG文件|*.jpg;*.jpeg");
    browseDialog_.fileName = outputName_->text();
    // A cancelled save dialog leaves the field as it was; a chosen name that differs from the
    // default then stays through later format changes.
    if (browseDialog_.Open()) outputName_->setText(browseDialog_.fileName);
}

}  // namespace quorvane
