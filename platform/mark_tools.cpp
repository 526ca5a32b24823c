#include "mark_tools.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPalette>
#include <QSignalBlocker>
#include <QSpinBox>

#include "control_placement.h"
#include "editor/editor_state.h"

namespace quorvane {

namespace {

QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Lets the window's keys through a number box: a key with Ctrl (导出图片's Ctrl+E, the
// view's Ctrl+0 and Ctrl+1) or a letter (the view's F) reaches its shortcut, after the
// value typed so far is taken, while digits and the keys of editing stay the box's.
class WindowKeysThroughBox : public QObject {
public:
    explicit WindowKeysThroughBox(QSpinBox* box) : QObject(box), box_(box) {
        box->installEventFilter(this);
        if (QLineEdit* edit = box->findChild<QLineEdit*>()) edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool withCtrl = key->modifiers() & Qt::ControlModifier;
        const bool letter = !key->text().isEmpty() && key->text().front().isLetter();
        if (!withCtrl && !letter) return false;
        box_->interpretText();
        // Left unaccepted, the key goes to the window's shortcuts.
        event->ignore();
        return true;
    }

private:
    QSpinBox* box_;
};

}  // namespace

MarkTools::MarkTools(QWidget* parent, const QRect& geometry) : QWidget(parent) {
    PlaceControl(this, QStringLiteral("markTools"), geometry);
    // Light labels that read on the header band's dark blue, like the navigation labels;
    // the boxes keep their own dark text and check mark.
    QPalette light = palette();
    light.setColor(QPalette::WindowText, Qt::white);
    setPalette(light);

    textMarkButton_ = new QPushButton(QStringLiteral("文字水印(&W)…"), this);
    textMarkButton_->setObjectName(QStringLiteral("textMarkButton"));
    textMarkButton_->setAutoDefault(false);
    textMarkButton_->setToolTip(QStringLiteral("用文字做水印"));

    angleBox_ = new QSpinBox(this);
    angleBox_->setObjectName(QStringLiteral("angleBox"));
    angleBox_->setRange(-180, 180);
    angleBox_->setSuffix(QStringLiteral("°"));
    angleBox_->setToolTip(QStringLiteral("水印的旋转角度，正数顺时针"));
    // One event per value the user settles on, not one per digit typed.
    angleBox_->setKeyboardTracking(false);

    tileSwitch_ = new QCheckBox(QStringLiteral("平铺(&T)"), this);
    tileSwitch_->setObjectName(QStringLiteral("tileSwitch"));
    tileSwitch_->setToolTip(QStringLiteral("水印铺满整张图片"));

    gapBox_ = new QSpinBox(this);
    gapBox_->setObjectName(QStringLiteral("gapBox"));
    gapBox_->setRange(0, 2000);
    gapBox_->setValue(kDefaultTileGap);
    gapBox_->setSuffix(QStringLiteral(" 像素"));
    gapBox_->setToolTip(QStringLiteral("平铺时水印之间的距离"));
    gapBox_->setKeyboardTracking(false);
    gapBox_->setEnabled(false);

    // The button above its switch, each setting's label and box beside them.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->addWidget(textMarkButton_, 0, 0);
    grid->addWidget(BuddyLabel(QStringLiteral("角度(&A)"), angleBox_, this), 0, 1, Qt::AlignRight);
    grid->addWidget(angleBox_, 0, 2);
    grid->addWidget(tileSwitch_, 1, 0);
    grid->addWidget(BuddyLabel(QStringLiteral("间距(&G)"), gapBox_, this), 1, 1, Qt::AlignRight);
    grid->addWidget(gapBox_, 1, 2);
    grid->setColumnStretch(0, 1);

    new WindowKeysThroughBox(angleBox_);
    new WindowKeysThroughBox(gapBox_);

    connect(angleBox_, &QSpinBox::valueChanged, this, [this] {
        if (onAngleChanged) onAngleChanged();
    });
    connect(tileSwitch_, &QCheckBox::toggled, this, [this](bool on) {
        gapBox_->setEnabled(on);
        if (onTilingChanged) onTilingChanged();
    });
    connect(gapBox_, &QSpinBox::valueChanged, this, [this] {
        if (onTilingChanged) onTilingChanged();
    });
}

int MarkTools::Angle() const { return angleBox_->value(); }

void MarkTools::SetAngle(int degrees) {
    const QSignalBlocker quiet(angleBox_);
    angleBox_->setValue(degrees);
}

void MarkTools::Show(int degrees, bool tiled, int gap) {
    SetAngle(degrees);
    const QSignalBlocker quietSwitch(tileSwitch_);
    const QSignalBlocker quietGap(gapBox_);
    tileSwitch_->setChecked(tiled);
    gapBox_->setEnabled(tiled);
    gapBox_->setValue(gap);
}

bool MarkTools::Tiled() const { return tileSwitch_->isChecked(); }
int MarkTools::Gap() const { return gapBox_->value(); }

}  // namespace quorvane
