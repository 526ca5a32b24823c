/*
 * A dialog edits a text-mark style and redraws a sample through the caller's renderer whenever a
 * field changes. ShowSample is the hub: every field's change signal and every colour pick call it.
 * It reads the fields back through Style(), enables OK only for non-blank text, and paints either
 * the rendered picture or the renderer's reason over a chequered background. accept renders once
 * more and keeps the picture only on success, so Picture() is filled once exec returns Accepted.
 * Ctrl+Enter reaches the same confirm path from the text box through the event filter, and from
 * the other fields through keyPressEvent.
 */
#include "text_mark_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "message_box.h"

namespace quorvane {

namespace {

constexpr QSize kSampleSize{380, 130};

// fromRgb ignores the top byte and makes the colour opaque, which matches PickColour storing only
// the low 24 bits.
QColor ColourOf(uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

// A swatch of the colour on the button, so the choice shows without opening the dialog.
void ShowColourOn(QPushButton* button, uint32_t rgb) {
    QPixmap swatch(28, 14);
    swatch.fill(ColourOf(rgb));
    // Draws a one-pixel frame inside the edges so that pale colours still show a border. The
    // temporary painter ends before the pixmap becomes the icon.
    QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    button->setIcon(QIcon(swatch));
    button->setIconSize(swatch.size());
}

// The picture's pixels with their alpha, for drawing: the pixel model keeps t = 255 - alpha.
QImage ImageOf(const Picture& picture) {
    // The source bytes run blue, green, red, t for each pixel. A t of 0 becomes alpha 255 (opaque)
    // and a t of 255 becomes alpha 0 (clear).
    QImage image(picture.width(), picture.height(), QImage::Format_ARGB32);
    for (int32_t y = 0; y < picture.height(); ++y) {
        const uint8_t* source = picture.row(y);
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int32_t x = 0; x < picture.width(); ++x, source += 4)
            target[x] = qRgba(source[2], source[1], source[0], 255 - source[3]);
    }
    return image;
}

// A row's label for a row of several fields: its key goes to the first of them.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Light and dark squares, so that marks of any colour show on the sample.
void PaintChequers(QPainter& painter, const QRect& area) {
    constexpr int kSquare = 10;
    painter.fillRect(area, QColor(0xB0, 0xB0, 0xB0));
    // Each band of squares starts one square later than the band above: for y = 10, (10 / 10 % 2)
    // * 10 = 10. Dark squares therefore alternate with the light fill in both directions.
    for (int y = 0; y < area.height(); y += kSquare)
        for (int x = (y / kSquare % 2) * kSquare; x < area.width(); x += 2 * kSquare)
            painter.fillRect(x, y, kSquare, kSquare, QColor(0x60, 0x60, 0x60));
}

}  // namespace

TextMarkDialog::TextMarkDialog(QWidget* parent, const std::vector<std::string>& families,
                               const TextMarkStyle& start, TextMarkRenderer render)
    : QDialog(parent), render_(std::move(render)), colour_(start.colour), outlineColour_(start.outlineColour) {
    setObjectName(QStringLiteral("textMarkDialog"));
    setWindowTitle(QStringLiteral("文字水印"));

    text_ = new QPlainTextEdit(QString::fromStdString(start.text), this);
    text_->setObjectName(QStringLiteral("text"));
    text_->setPlaceholderText(QStringLiteral("每行一段文字；Ctrl+Enter 确定"));
    text_->setTabChangesFocus(true);
    // Fixed at four lines plus 12 pixels, so the layout does not grow as text is typed.
    text_->setFixedHeight(text_->fontMetrics().lineSpacing() * 4 + 12);
    // The filter lets the dialog see Ctrl+Enter before the text box turns it into a new line.
    text_->installEventFilter(this);

    family_ = new QComboBox(this);
    family_->setObjectName(QStringLiteral("family"));
    for (const std::string& family : families) family_->addItem(QString::fromStdString(family));
    const int startFamily = family_->findText(QString::fromStdString(start.family));
    // findText gives -1 for an unknown family, and max turns that into the first entry. With no
    // families at all, the box stays empty and Style() reports an empty family.
    family_->setCurrentIndex(std::max(startFamily, 0));

    bold_ = new QCheckBox(QStringLiteral("粗体(&B)"), this);
    bold_->setObjectName(QStringLiteral("bold"));
    bold_->setChecked(start.bold);

    size_ = new QSpinBox(this);
    size_->setObjectName(QStringLiteral("size"));
    size_->setRange(8, 2000);
    size_->setSuffix(QStringLiteral(" 像素"));
    // The spin box clamps a start size outside 8 to 2000, so Style() can differ from `start`.
    size_->setValue(start.pixelSize);

    colourButton_ = new QPushButton(QStringLiteral("颜色(&C)…"), this);
    colourButton_->setObjectName(QStringLiteral("colour"));
    ShowColourOn(colourButton_, colour_);

    outline_ = new QSpinBox(this);
    outline_->setObjectName(QStringLiteral("outline"));
    outline_->setRange(0, 100);
    outline_->setSuffix(QStringLiteral(" 像素"));
    // At 0 the box shows this text instead of a number, and Style() still reports 0.
    outline_->setSpecialValueText(QStringLiteral("无"));
    outline_->setValue(start.outline);
    outlineColourButton_ = new QPushButton(QStringLiteral("描边颜色(&L)…"), this);
    outlineColourButton_->setObjectName(QStringLiteral("outlineColour"));
    ShowColourOn(outlineColourButton_, outlineColour_);

    shadow_ = new QCheckBox(QStringLiteral("阴影(&S)"), this);
    shadow_->setObjectName(QStringLiteral("shadow"));
    shadow_->setChecked(start.shadow);

    sample_ = new QLabel(this);
    sample_->setObjectName(QStringLiteral("sample"));
    sample_->setFixedSize(kSampleSize);
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setWordWrap(true);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    // Enter confirms from every field, a colour button's too; Space still opens its dialog.
    buttons_->button(QDialogButtonBox::Ok)->setDefault(true);
    // If a colour button kept auto-default, Enter on it would open the colour dialog instead of
    // confirming.
    for (QPushButton* button : {colourButton_, outlineColourButton_}) button->setAutoDefault(false);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("文字(&X)："), text_);
    form->addRow(QStringLiteral("字体(&F)："), family_);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(size_);
    sizeRow->addWidget(bold_);
    sizeRow->addWidget(colourButton_);
    sizeRow->addStretch();
    form->addRow(BuddyLabel(QStringLiteral("字号(&Z)："), size_, this), sizeRow);
    auto* outlineRow = new QHBoxLayout;
    outlineRow->addWidget(outline_);
    outlineRow->addWidget(outlineColourButton_);
    outlineRow->addWidget(shadow_);
    outlineRow->addStretch();
    form->addRow(BuddyLabel(QStringLiteral("描边(&O)："), outline_, this), outlineRow);
    form->addRow(QStringLiteral("预览："), sample_);
    auto* page = new QVBoxLayout(this);
    page->addLayout(form);
    page->addWidget(buttons_);

    // These are connected only after every widget holds its start value, so setting up the dialog
    // triggers no render until the explicit call below.
    connect(text_, &QPlainTextEdit::textChanged, this, &TextMarkDialog::ShowSample);
    connect(family_, &QComboBox::currentIndexChanged, this, &TextMarkDialog::ShowSample);
    connect(bold_, &QCheckBox::toggled, this, &TextMarkDialog::ShowSample);
    connect(size_, &QSpinBox::valueChanged, this, &TextMarkDialog::ShowSample);
    connect(outline_, &QSpinBox::valueChanged, this, &TextMarkDialog::ShowSample);
    connect(shadow_, &QCheckBox::toggled, this, &TextMarkDialog::ShowSample);
    connect(colourButton_, &QPushButton::clicked, this,
            [this] { PickColour(colour_, colourButton_, QStringLiteral("文字颜色")); });
    connect(outlineColourButton_, &QPushButton::clicked, this,
            [this] { PickColour(outlineColour_, outlineColourButton_, QStringLiteral("描边颜色")); });

    text_->setFocus();
    ShowSample();
}

TextMarkStyle TextMarkDialog::Style() const {
    TextMarkStyle style;
    style.text = text_->toPlainText().toStdString();
    style.family = family_->currentText().toStdString();
    style.pixelSize = size_->value();
    style.bold = bold_->isChecked();
    style.colour = colour_;
    style.outline = outline_->value();
    style.outlineColour = outlineColour_;
    style.shadow = shadow_->isChecked();
    return style;
}

void TextMarkDialog::ShowSample() {
    // Text of only whitespace counts as none: OK is disabled and the sample shows only the
    // chequers.
    const bool hasText = !text_->toPlainText().trimmed().isEmpty();
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(hasText);
    QPixmap sample(kSampleSize);
    QPainter painter(&sample);
    PaintChequers(painter, sample.rect());
    if (hasText) {
        Result<SharedPicture> drawn = render_(Style());
        if (drawn) {
            // Shrunk to fit, never enlarged: the sample shows the real size when it can.
            const QImage image = ImageOf(*drawn.value());
            // For example, a 760×100 picture is bounded to 380×100, which differs from its size,
            // so it is scaled to fit 380×130 with its aspect kept, giving 380×50. A 200×60 picture
            // is drawn unchanged.
            const QSize shown = image.size().boundedTo(kSampleSize).expandedTo({1, 1});
            const QImage scaled = image.size() == shown
                                      ? image
                                      : image.scaled(kSampleSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            // Integer halves of the leftover space centre the image. An odd leftover puts the
            // extra pixel on the right or at the bottom.
            painter.drawImage((kSampleSize.width() - scaled.width()) / 2, (kSampleSize.height() - scaled.height()) / 2,
                              scaled);
        } else {
            // On a refusal, the window colour covers the chequers and the reason is drawn in red,
            // inset by 6 pixels.
            painter.fillRect(sample.rect(), palette().window());
            painter.setPen(Qt::red);
            painter.drawText(sample.rect().adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap,
                             QString::fromStdString(drawn.reason()));
        }
    }
    painter.end();
    sample_->setPixmap(sample);
}

void TextMarkDialog::PickColour(uint32_t& colour, QPushButton* button, const QString& title) {
    const QColor chosen = QColorDialog::getColor(ColourOf(colour), this, title);
    if (!chosen.isValid()) return;
    // Only the low 24 bits are stored. A cancelled colour dialog gives an invalid colour and
    // changes nothing.
    colour = chosen.rgb() & 0x00FFFFFFu;
    ShowColourOn(button, colour);
    ShowSample();
}

void TextMarkDialog::accept() {
    // Renders again because the sample's picture is not kept. On failure the dialog stays open and
    // the reason is shown.
    Result<SharedPicture> drawn = render_(Style());
    if (!drawn) {
        ShowMessageBox(QString::fromStdString(drawn.reason()), windowTitle());
        return;
    }
    // Stored before QDialog::accept, so Picture() is filled by the time exec returns.
    picture_ = std::move(drawn).value();
    QDialog::accept();
}

namespace {

// Return and keypad Enter both count, and other modifiers may be held as long as Control is among
// them.
bool IsCtrlEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           key->modifiers().testFlag(Qt::ControlModifier);
}

}  // namespace

bool TextMarkDialog::ConfirmByKey() {
    // The key is consumed even while OK is disabled, so it neither confirms nor reaches the field.
    if (buttons_->button(QDialogButtonBox::Ok)->isEnabled()) accept();
    return true;
}

bool TextMarkDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter starts a new line in the text; Ctrl+Enter confirms from there.
    if (watched == text_ && IsCtrlEnter(event)) return ConfirmByKey();
    // Everything else, plain Enter in the text box included, is handled as usual.
    return QDialog::eventFilter(watched, event);
}

void TextMarkDialog::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Enter confirms from every other field too, as Enter does.
    if (IsCtrlEnter(event)) {
        ConfirmByKey();
        return;
    }
    QDialog::keyPressEvent(event);
}

std::optional<TextMark> AskForTextMark(QWidget* parent, const std::vector<std::string>& families,
                                       const TextMarkStyle& start, const TextMarkRenderer& render) {
    // The dialog lives on the stack, so its style and picture are copied out before it is
    // destroyed.
    TextMarkDialog dialog(parent, families, start, render);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return TextMark{dialog.Style(), dialog.Picture()};
}

}  // namespace quorvane
