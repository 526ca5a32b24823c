// The boxes as a person sees them: the text exactly as given, never drawn as markup, no
// icon, and the toolkit's buttons in Chinese.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>

#include "message_box.h"
#include "next_modal_dialog.h"

namespace quorvane {
namespace {

// The default icon and text format differ from the expected NoIcon and PlainText, so those checks
// fail if the hook never fills them in.
struct SeenBox {
    QString caption;
    QString labelText;
    Qt::TextFormat labelFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::Information;
    QStringList buttons;
};

// Reads the next box into `seen` and presses its button with `role`.
void ReadNextBoxAndPress(QMessageBox::ButtonRole role, SeenBox& seen) {
    // `seen` is captured by reference, so it must outlive the box; each test's local does, because
    // the box is shown and closed inside the call that follows.
    OnNextModalDialog([&seen, role](QWidget& widget) {
        auto& box = dynamic_cast<QMessageBox&>(widget);
        seen.caption = box.windowTitle();
        // Looks up the box's text label by the object name the toolkit gives it.
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        seen.labelText = label->text();
        seen.labelFormat = label->textFormat();
        seen.icon = box.icon();
        // Every button's text is recorded in order, and the button with the requested role is
        // clicked, which closes the box.
        for (QAbstractButton* button : box.buttons()) {
            seen.buttons << button->text();
            if (box.buttonRole(button) == role) button->click();
        }
    });
}

// The tags, the image element and the entity would look different if drawn as rich text, so the
// label must show them exactly as written.
const QString kMarkedUpName = QString::fromUtf8("无法载入图片 <b>x</b>.jpg：<img src=x>&amp;");

TEST(MessageBoxTest, ShowsMarkupAsWrittenWithAChineseOkButton) {
    SeenBox seen;
    ReadNextBoxAndPress(QMessageBox::AcceptRole, seen);
    // Judging by the checks below, the text comes first and the caption second.
    ShowMessageBox(kMarkedUpName, QString::fromUtf8("错误："));

    EXPECT_EQ(seen.caption, QString::fromUtf8("错误："));
    EXPECT_EQ(seen.labelText, kMarkedUpName);
    EXPECT_EQ(seen.labelFormat, Qt::PlainText);
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QStringList{QString::fromUtf8("确定")});
}

// Run once per answer, so the return value has to follow the pressed button: true for the Yes role
// and false for No.
TEST(MessageBoxTest, QuestionHasNoIconShowsMarkupAsWrittenAndReportsTheAnswer) {
    for (bool yes : {true, false}) {
        SeenBox seen;
        ReadNextBoxAndPress(yes ? QMessageBox::YesRole : QMessageBox::NoRole, seen);
        // The CRLF line break and the tag must both reach the label unchanged.
        const QString text = QString::fromUtf8("当前版本：1.0\r\n最新版本：1.1 <b>beta</b>");
        EXPECT_EQ(AskYesNoBox(text, QString::fromUtf8("是否下载最新版？")), yes);

        EXPECT_EQ(seen.labelText, text);
        EXPECT_EQ(seen.labelFormat, Qt::PlainText);
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
        EXPECT_EQ(seen.buttons, (QStringList{QString::fromUtf8("是(&Y)"), QString::fromUtf8("否(&N)")}));
    }
}

}  // namespace
}  // namespace quorvane
