// The file dialog's "description|pattern" filter as the toolkit's dialog shows it, and the
// dialog itself in the window's language.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include "file_dialog.h"
#include "next_modal_dialog.h"

namespace quorvane {
namespace {

// Each "description|patterns" pair becomes one entry "description (patterns)" with ';' turned into
// spaces; "PNG文件|*.png|JPG文件|*.jpg" gives two entries. An empty filter, or a description with no
// pattern after it, gives no entries.
TEST(FileDialogFilter, PairsBecomeOneEntryEachWithSpaceSeparatedPatterns) {
    struct Case {
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"图像文件|*.bmp;*.jpg;*.gif;*.png", {QString::fromUtf8("图像文件 (*.bmp *.jpg *.gif *.png)")}},
        {"PNG文件|*.png|JPG文件|*.jpg", {QString::fromUtf8("PNG文件 (*.png)"), QString::fromUtf8("JPG文件 (*.jpg)")}},
        {"", {}},
        {"dangling", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileDialogObject::NameFilters(QString::fromUtf8(c.filter)), c.expected) << c.filter;
    }
}

// For both dialog types, the hook records the title and button texts and then cancels, so Open
// must return false.
TEST(FileDialogLanguage, OpenAndSaveDialogsSpeakChinese) {
    struct Case {
        FileDialogObject::Type type;
        const char* title;
        const char* acceptButton;
    };
    for (const Case& c : {Case{FileDialogObject::Type::Open, "打开", "打开(&O)"},
                          Case{FileDialogObject::Type::Save, "另存为", "保存(&S)"}}) {
        FileDialogObject dialog(nullptr);
        dialog.type = c.type;
        dialog.filter = QString::fromUtf8("图像文件|*.bmp;*.jpg;*.gif;*.png");
        QString title;
        QStringList buttons;
        // The hook is set before Open because Open blocks inside the dialog's own loop, where the
        // hook's timer runs.
        OnNextModalDialog([&](QWidget& shown) {
            title = shown.windowTitle();
            const auto* box = shown.findChild<QDialogButtonBox*>();
            for (QAbstractButton* button : box->buttons()) buttons << button->text();
            // Rejecting closes the dialog, which the hook requires, and lets Open return.
            static_cast<QDialog&>(shown).reject();
        });
        EXPECT_FALSE(dialog.Open());
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        // The accept button is expected first, then Cancel.
        EXPECT_EQ(buttons, (QStringList{QString::fromUtf8(c.acceptButton), QString::fromUtf8("取消")}));
    }
}

}  // namespace
}  // namespace quorvane
