/*
 * Lays out the export settings form and converts between its controls and a MarkDocument. Show
 * writes a document into the controls and Read writes them back. The quality chooser's index
 * decides which of quality and maxKb Read keeps, while the other spin box holds its last or
 * default number out of sight. EnableForChoices runs after every change of format, lossless,
 * quality mode or invisible mark, enabling and showing only what applies. Preset choices and saves
 * go out through onPresetChosen and onSavePresetClicked, and ListPresets refills the chooser from
 * PresetNames, keeping the shown name.
 */
#include "export_settings_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <algorithm>

#include "batch/preset.h"
#include "picture/picture_limits.h"
#include "text_input_box.h"

namespace quorvane {

namespace {

// The quality chooser's entries, in order.
enum QualityMode { kSameAsPhoto = 0, kChosenQuality = 1, kLargestSize = 2 };

// Shown in the spin boxes when the document sets no quality or no size limit, so switching the
// mode offers a starting number.
constexpr int kDefaultChosenQuality = 90;
constexpr int kDefaultLargestKb = 800;
// The first entry stands for no preset and is never passed to onPresetChosen.
constexpr int kNoPresetIndex = 0;

}  // namespace

ExportSettingsPanel::ExportSettingsPanel(QWidget* parent) : QWidget(parent) {
    // Created in the order of the form, which is also the order Tab walks.
    presets_ = new QComboBox(this);
    presets_->setObjectName(QStringLiteral("presetChooser"));
    savePreset_ = new QPushButton(QStringLiteral("保存预设(&V)…"), this);
    savePreset_->setObjectName(QStringLiteral("savePresetButton"));
    // With auto-default off, Enter passes this button by and reaches the dialog's default button.
    savePreset_->setAutoDefault(false);
    auto* presetRow = new QHBoxLayout;
    presetRow->addWidget(presets_, 1);
    presetRow->addWidget(savePreset_);

    format_ = new QComboBox(this);
    format_->setObjectName(QStringLiteral("formatChooser"));
    format_->addItem(QStringLiteral("JPEG"), static_cast<int>(OutputFormat::Jpeg));
    format_->addItem(QStringLiteral("PNG"), static_cast<int>(OutputFormat::Png));
    format_->addItem(QStringLiteral("WebP"), static_cast<int>(OutputFormat::Webp));
    // The hints are broken by hand, not wrapped: a wrapped label's height is not known
    // before the dialog is sized, and the last line of a long hint was cut off.
    formatHint_ = new QLabel(QStringLiteral("HEIC、AVIF 照片默认导出为 JPEG：\n电商平台不接受 HEIC。"), this);
    formatHint_->setEnabled(false);  // drawn as a hint, not as a setting
    lossless_ = new QCheckBox(QStringLiteral("WebP 无损压缩(&W)"), this);
    lossless_->setObjectName(QStringLiteral("losslessBox"));

    qualityMode_ = new QComboBox(this);
    qualityMode_->setObjectName(QStringLiteral("qualityChooser"));
    qualityMode_->addItems({QStringLiteral("与原图相同"), QStringLiteral("指定质量"), QStringLiteral("限制文件大小")});
    quality_ = new QSpinBox(this);
    quality_->setObjectName(QStringLiteral("qualityBox"));
    // Show's value is clamped into 1 to 100 by the spin box.
    quality_->setRange(1, 100);
    quality_->setAccessibleName(QStringLiteral("JPEG 质量"));
    maxKb_ = new QSpinBox(this);
    maxKb_->setObjectName(QStringLiteral("maxKbBox"));
    // Up to 1024 * 1024 KB, which is 1 GB.
    maxKb_->setRange(1, 1024 * 1024);
    maxKb_->setSuffix(QStringLiteral(" KB"));
    maxKb_->setAccessibleName(QStringLiteral("最大文件大小"));
    auto* qualityRow = new QHBoxLayout;
    qualityRow->addWidget(qualityMode_, 1);
    qualityRow->addWidget(quality_);
    qualityRow->addWidget(maxKb_);

    maxSide_ = new QSpinBox(this);
    maxSide_->setObjectName(QStringLiteral("maxSideBox"));
    // At zero the spin box shows the special text, meaning the original size is kept; the top is
    // the program's picture side limit.
    maxSide_->setRange(0, kMaxPictureSide);
    maxSide_->setSpecialValueText(QStringLiteral("保持原尺寸"));
    maxSide_->setSuffix(QStringLiteral(" 像素"));

    square_ = new QCheckBox(QStringLiteral("放在白色正方形画布上(&S)"), this);
    square_->setObjectName(QStringLiteral("squareBox"));
    keepGps_ = new QCheckBox(QStringLiteral("保留 GPS 位置(&G)"), this);
    keepGps_->setObjectName(QStringLiteral("keepGpsBox"));
    gpsHint_ = new QLabel(QStringLiteral("照片的 EXIF 信息会保留，方向已转正；\n不勾选时删除 GPS 位置。"), this);
    gpsHint_->setEnabled(false);  // drawn as a hint, not as a setting
    cleanCopy_ = new QCheckBox(QStringLiteral("同时保存一份无水印的副本(&C)"), this);
    cleanCopy_->setObjectName(QStringLiteral("cleanCopyBox"));
    invisible_ = new QCheckBox(QStringLiteral("同时加隐形水印(&I)，店铺编号："), this);
    invisible_->setObjectName(QStringLiteral("invisibleBox"));
    shopId_ = new QLineEdit(this);
    shopId_->setObjectName(QStringLiteral("shopIdBox"));
    shopId_->setAccessibleName(QStringLiteral("店铺编号"));
    shopId_->setPlaceholderText(QStringLiteral("0 到 4294967295"));
    // Only up to ten digits, so the 32-bit range is checked in Read: 9999999999 passes here and is
    // dropped there.
    shopId_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,10}")), shopId_));
    auto* invisibleRow = new QHBoxLayout;
    invisibleRow->addWidget(invisible_);
    invisibleRow->addWidget(shopId_, 1);
    invisibleHint_ = new QLabel(QStringLiteral("隐形水印看不见，缩小、裁剪、加白边、转动、镜像、\n"
                                               "重新保存后仍可用“验证隐形水印”读出店铺编号；\n"
                                               "开启后每张照片都整张重新编码。"),
                                this);
    invisibleHint_->setEnabled(false);  // drawn as a hint, not as a setting

    // QFormLayout gives every label with a mnemonic its field as buddy.
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("预设(&P)："), presetRow);
    // A field that is a layout gets no buddy from QFormLayout, so the label is pointed at the
    // chooser by hand.
    static_cast<QLabel*>(form->labelForField(presetRow))->setBuddy(presets_);
    form->addRow(QStringLiteral("格式(&F)："), format_);
    form->addRow(formatHint_);
    form->addRow(lossless_);
    form->addRow(QStringLiteral("JPEG 质量(&Q)："), qualityRow);
    static_cast<QLabel*>(form->labelForField(qualityRow))->setBuddy(qualityMode_);
    form->addRow(QStringLiteral("最长边(&L)："), maxSide_);
    form->addRow(square_);
    form->addRow(keepGps_);
    form->addRow(gpsHint_);
    form->addRow(cleanCopy_);
    form->addRow(invisibleRow);
    form->addRow(invisibleHint_);

    connect(format_, &QComboBox::currentIndexChanged, this, [this] { EnableForChoices(); });
    connect(lossless_, &QCheckBox::toggled, this, [this] { EnableForChoices(); });
    connect(qualityMode_, &QComboBox::currentIndexChanged, this, [this] { EnableForChoices(); });
    connect(invisible_, &QCheckBox::toggled, this, [this] { EnableForChoices(); });
    // activated is emitted only on the user's choice, not on setCurrentIndex from Show or
    // ListPresets, so restoring the shown entry reports nothing.
    connect(presets_, &QComboBox::activated, this, [this](int index) {
        if (index != kNoPresetIndex && onPresetChosen) onPresetChosen(presets_->itemText(index).toStdString());
    });
    connect(savePreset_, &QPushButton::clicked, this, [this] {
        if (onSavePresetClicked) onSavePresetClicked();
    });

    // The chooser is filled first, then a default MarkDocument sets every control's starting value
    // and enabling.
    ListPresets();
    const MarkDocument defaults;
    Show(defaults);
}

void ExportSettingsPanel::Show(const MarkDocument& settings) {
    // Auto (a preset's or the defaults') shows as JPEG, what phone photos are written as.
    format_->setCurrentIndex(std::max(0, format_->findData(static_cast<int>(settings.format))));
    lossless_->setChecked(settings.lossless);
    // A size limit outranks a quality: maxKb 800 with quality 90 shows the size mode, and 90 waits
    // in the hidden quality box.
    qualityMode_->setCurrentIndex(settings.maxKb > 0 ? kLargestSize : settings.quality ? kChosenQuality : kSameAsPhoto);
    quality_->setValue(settings.quality.value_or(kDefaultChosenQuality));
    maxKb_->setValue(settings.maxKb > 0 ? settings.maxKb : kDefaultLargestKb);
    maxSide_->setValue(settings.maxSide);
    square_->setChecked(settings.square);
    keepGps_->setChecked(settings.keepGps);
    cleanCopy_->setChecked(settings.cleanCopy);
    invisible_->setChecked(settings.invisibleId.has_value());
    // The id goes in as decimal digits, as the validator expects; without one the field is
    // emptied.
    shopId_->setText(settings.invisibleId ? QString::number(*settings.invisibleId) : QString());
    EnableForChoices();
}

void ExportSettingsPanel::Read(MarkDocument& settings) const {
    settings.format = static_cast<OutputFormat>(format_->currentData().toInt());
    settings.lossless = lossless_->isChecked();
    const int mode = qualityMode_->currentIndex();
    // Only the chosen mode's number is kept: size mode clears quality, chosen-quality mode sets
    // maxKb to 0, same-as-photo clears both.
    settings.quality = mode == kChosenQuality ? std::optional<int>(quality_->value()) : std::nullopt;
    settings.maxKb = mode == kLargestSize ? maxKb_->value() : 0;
    settings.maxSide = maxSide_->value();
    settings.square = square_->isChecked();
    settings.keepGps = keepGps_->isChecked();
    settings.cleanCopy = cleanCopy_->isChecked();
    // An id beyond 32 bits, or none, leaves the photos without an invisible mark.
    bool number = false;
    // Empty text fails to parse and leaves number false, so a ticked box without an id also gives
    // none.
    const qulonglong id = shopId_->text().toULongLong(&number);
    settings.invisibleId = invisible_->isChecked() && number && id <= 0xFFFFFFFFull
                               ? std::optional<uint32_t>(static_cast<uint32_t>(id))
                               : std::nullopt;
}

void ExportSettingsPanel::ListPresets() {
    // The shown preset is remembered by name, because clearing and refilling renumbers the
    // entries.
    const QString shown = presets_->currentIndex() > kNoPresetIndex ? presets_->currentText() : QString();
    presets_->clear();
    presets_->addItem(QStringLiteral("（不用预设）"));
    for (const std::string& name : PresetNames()) presets_->addItem(QString::fromStdString(name));
    // A preset that is gone, or none shown, gives -1 from findText, so the chooser falls back to
    // no preset.
    presets_->setCurrentIndex(std::max(kNoPresetIndex, presets_->findText(shown)));
}

void ExportSettingsPanel::ShowChosenPreset(const std::string& name) {
    // An unknown name also shows the no-preset entry.
    presets_->setCurrentIndex(std::max(kNoPresetIndex, presets_->findText(QString::fromStdString(name))));
}

void ExportSettingsPanel::EnableForChoices() {
    // Quality and size limits mean nothing to a PNG; a WebP takes a quality unless lossless.
    const auto format = static_cast<OutputFormat>(format_->currentData().toInt());
    const bool jpeg = format == OutputFormat::Jpeg;
    const bool webp = format == OutputFormat::Webp;
    lossless_->setEnabled(webp);
    // The quality mode is open to JPEG and to lossy WebP.
    qualityMode_->setEnabled(jpeg || (webp && !lossless_->isChecked()));
    quality_->setEnabled(qualityMode_->isEnabled() && qualityMode_->currentIndex() == kChosenQuality);
    // The size limit applies to JPEG only: a WebP left in size mode still shows its KB box, but
    // disabled.
    maxKb_->setEnabled(jpeg && qualityMode_->currentIndex() == kLargestSize);
    // Only the number the chosen way needs is shown.
    quality_->setVisible(qualityMode_->currentIndex() == kChosenQuality);
    maxKb_->setVisible(qualityMode_->currentIndex() == kLargestSize);
    // The id text is kept while disabled, but Read ignores it once the box is unticked.
    shopId_->setEnabled(invisible_->isChecked());
}

// Offers `offered` in a text box; a cancelled box gives none, an answered one is passed on as
// typed.
std::optional<std::string> ExportSettingsPanel::AskPresetName(const std::string& offered) {
    const std::optional<QString> answer =
        AskTextBox(this, QStringLiteral("预设名称："), QStringLiteral("保存预设"), QString::fromStdString(offered));
    if (!answer) return std::nullopt;
    return answer->toStdString();
}

}  // namespace quorvane
