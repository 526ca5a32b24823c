#include "skin_engine.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include "embedded_resources.h"

namespace quorvane {
namespace {

// Attaching dresses every window as it is shown, the ones shown later too; detaching
// takes the skin off one window for good while the others keep it.
TEST(SkinEngine, AttachDressesEveryWindowAndDetachUndressesOne) {
    const std::span<const uint8_t> skin = SkinStyleSheet();
    ASSERT_FALSE(skin.empty());
    const QString sheet = QString::fromUtf8(reinterpret_cast<const char*>(skin.data()), qsizetype(skin.size()));

    QWidget mainWindow;
    mainWindow.show();
    EXPECT_FALSE(SkinH_AttachRes({}));
    ASSERT_TRUE(SkinH_AttachRes(skin));
    EXPECT_EQ(mainWindow.styleSheet(), sheet);

    ASSERT_TRUE(SkinH_DetachEx(&mainWindow));
    EXPECT_TRUE(mainWindow.styleSheet().isEmpty());
    mainWindow.hide();
    mainWindow.show();
    EXPECT_TRUE(mainWindow.styleSheet().isEmpty()) << "a detached window stays plain when shown again";

    QDialog dialog;
    QPushButton button("OK", &dialog);
    dialog.show();
    EXPECT_EQ(dialog.styleSheet(), sheet) << "a window shown later wears the skin";
    EXPECT_NE(button.palette(), QPushButton().palette());
}

}  // namespace
}  // namespace quorvane
