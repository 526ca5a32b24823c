// MainWindow as the program creates it: layout, titles and the controls' first settings.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>

#include "load_main_window.h"
#include "program_hooks.h"
#include "program_version.h"

namespace quorvane {
namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The globals are created before the window, which is loaded from them, and queued events
        // are then processed so that each test reads a window that has finished showing.
        CreateProgramGlobals(program);
        loaded = LoadMainWindow(program);
        QApplication::processEvents();
    }
    void TearDown() override {
        // Reverse of SetUp: the window is destroyed while the globals it was built with still
        // exist, and only then are those globals released.
        loaded.reset();
        ReleaseProgramGlobals(program);
    }
    MainWindow& form() { return *loaded->form; }

    ProgramState program;
    std::unique_ptr<LoadedMainWindow> loaded;
};

TEST_F(MainWindowTest, WindowIsFramelessAtItsPlaceWithItsTitle) {
    FramelessWindow& window = *form().window;
    // 564 by 633 is the base size that the resize tests below add to and return to.
    EXPECT_EQ(window.geometry(), QRect(50, 50, 564, 633));
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Quorvane  v") + kProgramVersion);
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window.isVisible());
    // The program's shell state keeps a pointer to this very window and the version shown in its
    // title.
    EXPECT_EQ(program.shell.mainWindowHandle, &window);
    EXPECT_EQ(program.shell.currentVersion, kProgramVersion);  // the one the update check compares
}

TEST_F(MainWindowTest, ControlsSitWhereLaidOutWithTheirNames) {
    struct Placement {
        QWidget* control;
        const char* name;
        QRect geometry;
        const char* text;
    };
    MainWindow& w = form();
    // Each geometry is relative to the control's parent, such as the tab page or group box, so the
    // rows below test the parenting that these coordinates assume.
    const Placement placements[] = {
        // Laid out at (5, 80, 555, 528); the chrome places it under its navigation bar.
        {w.选择夹1, "选择夹1", {5, 96, 554, 511}, nullptr},
        {w.分组框1, "分组框1", {2, 0, 272, 40}, "调节水印透明度"},
        // Laid out 280 wide for a page of 555; the page is 554, and its frame shows whole.
        {w.分组框2, "分组框2", {275, 0, 279, 40}, "调节水印大小"},
        {w.图片框3, "图片框3", {2, 39, 551, 408}, nullptr},
        {w.横向滚动条1, "横向滚动条1", {3, 448, 551, 16}, nullptr},  // as the box above
        {w.标签1, "标签1", {-5, 448, 560, 80}, ""},
        {w.按钮1, "按钮1", {27, 472, 70, 24}, "载入图片"},
        {w.按钮2, "按钮2", {131, 472, 70, 24}, "载入水印"},
        {w.按钮3, "按钮3", {236, 472, 70, 24}, "保存图片"},
        {w.exportButton, "exportButton", {340, 472, 70, 24}, "导出图片"},
        {w.batchButton, "batchButton", {444, 472, 80, 24}, "批量加水印"},
        {w.超文本浏览框1, "超文本浏览框1", {1, 1, 553, 507}, nullptr},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.control->objectName(), QString::fromUtf8(p.name));
        EXPECT_EQ(p.control->geometry(), p.geometry);
        // findChild returns the first match in the window's tree, so this also shows that no
        // earlier widget carries the same name.
        EXPECT_EQ(w.window->findChild<QWidget*>(QString::fromUtf8(p.name)), p.control);
        // A null text skips the text check; an empty string still checks that the text is empty,
        // as for 标签1.
        if (p.text == nullptr) continue;
        // Group boxes carry their caption in the "title" property, while buttons and labels use
        // "text"; whichever property is valid is the one compared.
        QString text = p.control->property("title").isValid() ? p.control->property("title").toString()
                                                                : p.control->property("text").toString();
        EXPECT_EQ(text, QString::fromUtf8(p.text));
    }
    EXPECT_EQ(w.滑块条1->parentWidget(), w.分组框1);
    EXPECT_EQ(w.滑块条2->parentWidget(), w.分组框2);
    EXPECT_EQ(w.按钮1->parentWidget(), w.选择夹1->page(0));
    EXPECT_EQ(w.超文本浏览框1->parentWidget(), w.选择夹1->page(1));
}

TEST_F(MainWindowTest, SlidersLeaveTheirBoxTitlesUncoveredAndStayInsideTheirBoxes) {
    MainWindow& w = form();
    struct Case {
        QGroupBox* box;
        Slider* slider;
        QRect laidOut;
    };
    // laidOut is where the layout first put the slider, before any shift made to clear the title.
    for (const Case& c : {Case{w.分组框1, w.滑块条1, {8, 13, 257, 24}}, Case{w.分组框2, w.滑块条2, {6, 11, 257, 24}}}) {
        SCOPED_TRACE(c.box->title().toStdString());
        const QRect slider = c.slider->geometry();
        // The title's text as the style places it in the box.
        QStyleOptionGroupBox option;
        option.initFrom(c.box);
        option.text = c.box->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        // Asks the box's own style where it puts the title, so the check holds under whichever
        // style the platform uses.
        const QRect label = c.box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, c.box);
        // The style centres the one-line title in its label box.
        const QRect text = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter,
                                               c.box->fontMetrics().size(0, c.box->title()), label);
        EXPECT_FALSE(slider.intersects(text)) << "the slider covers the title";
        EXPECT_LT(slider.bottom(), c.box->height() - 1) << "above the box's bottom frame line";
        EXPECT_GE(slider.height(), c.slider->minimumSizeHint().height());
        // Only as far down as the title needs; sideways not at all.
        EXPECT_LE(slider.top(), std::max(c.laidOut.top(), text.bottom() + 1));
        EXPECT_EQ(slider.left(), c.laidOut.left());
        EXPECT_EQ(slider.width(), c.laidOut.width());
    }
}

TEST_F(MainWindowTest, ViewGrowsWithTheWindowAndTheRowsBelowFollowItsBottom) {
    MainWindow& w = form();
    const int dx = 300, dy = 150;
    // The window grows to 864 by 783; the view takes all the extra width and height, while the
    // rows below it only move down by dy and keep their x, width and height.
    w.window->resize(564 + dx, 633 + dy);
    QApplication::processEvents();
    EXPECT_EQ(w.选择夹1->geometry(), QRect(5, 96, 554 + dx, 511 + dy));
    EXPECT_EQ(w.图片框3->geometry(), QRect(2, 39, 551 + dx, 408 + dy));
    EXPECT_EQ(w.横向滚动条1->geometry(), QRect(3, 448 + dy, 551 + dx, 16));
    EXPECT_EQ(w.按钮1->geometry(), QRect(27, 472 + dy, 70, 24));
    EXPECT_EQ(w.按钮3->geometry(), QRect(236, 472 + dy, 70, 24));
    EXPECT_EQ(w.batchButton->geometry(), QRect(444, 472 + dy, 80, 24));
    EXPECT_EQ(w.超文本浏览框1->geometry(), QRect(1, 1, 553 + dx, 507 + dy));
    // The slider boxes share the new width and still meet where they met.
    EXPECT_EQ(w.分组框1->width() + w.分组框2->width(), 272 + 279 + dx);
    // right() is left + width - 1; with box 1 at x 2 and 272 wide, right() is 273, so box 2 starts
    // at 275.
    EXPECT_EQ(w.分组框2->x(), w.分组框1->geometry().right() + 2);

    // Returning to the first size must give back the laid-out rectangle, which shows that geometry
    // is computed from the window size rather than piled up from earlier resizes.
    w.window->resize(564, 633);
    QApplication::processEvents();
    EXPECT_EQ(w.图片框3->geometry(), QRect(2, 39, 551, 408)) << "back where it was laid out";
}

TEST_F(MainWindowTest, AtItsMinimumSizeTheCaptionNavigationAndButtonsStillFit) {
    MainWindow& w = form();
    // The resize is clamped, so the size read back is the minimum itself and exceeds 100 on both
    // sides.
    w.window->resize(100, 100);  // as far as a user could drag it
    QApplication::processEvents();
    const QSize minimum = w.window->size();
    EXPECT_EQ(minimum, w.window->minimumSize());
    EXPECT_GT(minimum.width(), 100);
    EXPECT_GT(minimum.height(), 100);

    const QRect page = w.选择夹1->rect();
    for (QWidget* control : std::initializer_list<QWidget*>{w.分组框1, w.分组框2, w.图片框3, w.横向滚动条1, w.按钮1, w.按钮2, w.按钮3, w.exportButton, w.batchButton}) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(page.contains(control->geometry())) << "inside the page";
    }
    for (QPushButton* button : {w.按钮1, w.按钮2, w.按钮3, w.exportButton, w.batchButton}) {
        SCOPED_TRACE(button->objectName().toStdString());
        // Eight pixels over the text's advance leave it room beside the button's frame.
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8) << "its text shows whole";
    }
    for (QGroupBox* box : {w.分组框1, w.分组框2}) {
        EXPECT_GT(box->width(), box->fontMetrics().horizontalAdvance(box->title()) + 16) << "its title shows whole";
    }
    // The view must stay taller than two 16-pixel arrows.
    EXPECT_GT(w.图片框3->height(), 2 * 16) << "room for the vertical bar's arrows";
    EXPECT_GT(w.横向滚动条1->y(), w.图片框3->geometry().bottom());
    EXPECT_GT(w.按钮1->y(), w.横向滚动条1->geometry().bottom());
    // The caption slots keep clear of the title, and the navigation bar shows whole.
    QFont captionFont;
    captionFont.setPixelSize(12);
    // The leftmost caption slot begins 167 pixels from the right edge and must lie past the title
    // text, which starts 24 pixels in at a 12-pixel font.
    const int leftmostSlot = minimum.width() - 167;
    EXPECT_GT(leftmostSlot, 24 + QFontMetrics(captionFont).horizontalAdvance(w.window->windowTitle()));
    EXPECT_GE(minimum.width(), 138 + 10);
}

TEST_F(MainWindowTest, StartsOnEditorPageWithEmptyCanvasAndSlidersAtStart) {
    MainWindow& w = form();
    EXPECT_EQ(w.选择夹1->currentIndex(), 0);
    EXPECT_EQ(w.选择夹1->count(), 2);

    // The canvas has no size and no objects until a photo is loaded, but it already sits at its
    // offset of 3, 40.
    EXPECT_EQ(w.显示动画框->model().width(), 0);
    EXPECT_EQ(w.显示动画框->model().height(), 0);
    EXPECT_EQ(w.显示动画框->model().left(), 3);
    EXPECT_EQ(w.显示动画框->model().top(), 40);
    EXPECT_TRUE(w.显示动画框->model().objects().empty());
    EXPECT_EQ(w.显示动画框->parentWidget(), w.图片框3) << "the view clips the canvas";

    struct SliderStart {
        Slider* slider;
        int minimum, maximum, position;
    };
    // 滑块条1 runs from 1 to 100 and starts at 50; 滑块条2 runs from 1 to 1000 and starts at 100. Both
    // step by 1, page by 5 and tick every unit.
    for (const SliderStart& s : {SliderStart{w.滑块条1, 1, 100, 50}, SliderStart{w.滑块条2, 1, 1000, 100}}) {
        SCOPED_TRACE(s.slider->objectName().toStdString());
        EXPECT_EQ(s.slider->minimum(), s.minimum);
        EXPECT_EQ(s.slider->maximum(), s.maximum);
        EXPECT_EQ(s.slider->Position(), s.position);
        EXPECT_EQ(s.slider->pageStep(), 5);
        EXPECT_EQ(s.slider->singleStep(), 1);
        EXPECT_EQ(s.slider->tickPosition(), QSlider::TicksBelow);
        EXPECT_EQ(s.slider->tickInterval(), 1);
    }
    // The scroll bar starts enabled at its minimum of 1, and tracking means it reports every drag
    // step as it happens.
    EXPECT_TRUE(w.横向滚动条1->isEnabled());
    EXPECT_EQ(w.横向滚动条1->minimum(), 1);
    EXPECT_EQ(w.横向滚动条1->maximum(), 100);
    EXPECT_EQ(w.横向滚动条1->value(), 1);
    EXPECT_EQ(w.横向滚动条1->pageStep(), 10);
    EXPECT_TRUE(w.横向滚动条1->hasTracking());

    // 动画物体1 holds the embedded sample watermark, decoded at 250 by 250, with a zoom of 1000, layer
    // 0 and transparency 0.
    ASSERT_NE(w.动画物体1.picture(), nullptr) << "the sample watermark decodes";
    EXPECT_EQ(w.动画物体1.picture()->width(), 250);
    EXPECT_EQ(w.动画物体1.picture()->height(), 250);
    EXPECT_EQ(w.动画物体1.zoom(), 1000);
    EXPECT_EQ(w.动画物体1.layer(), 0);
    EXPECT_EQ(w.动画物体1.transparency(), 0);
    // No file has been chosen yet through 通用对话框1.
    EXPECT_TRUE(w.通用对话框1.fileName.isEmpty());
}

}  // namespace
}  // namespace quorvane
