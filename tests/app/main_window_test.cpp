// MainWindow as the program creates it: layout, titles and the controls' first settings.

#include <gtest/gtest.h>

#include <QApplication>

#include "load_main_window.h"
#include "program_hooks.h"
#include "program_version.h"

namespace quorvane {
namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateProgramGlobals(program);
        loaded = LoadMainWindow(program);
        QApplication::processEvents();
    }
    void TearDown() override {
        loaded.reset();
        ReleaseProgramGlobals(program);
    }
    MainWindow& form() { return *loaded->form; }

    ProgramState program;
    std::unique_ptr<LoadedMainWindow> loaded;
};

TEST_F(MainWindowTest, WindowIsFramelessAtItsPlaceWithItsTitle) {
    FramelessWindow& window = *form().window;
    EXPECT_EQ(window.geometry(), QRect(50, 50, 564, 633));
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Quorvane  v") + kProgramVersion);
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window.isVisible());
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
    const Placement placements[] = {
        // Laid out at (5, 80, 555, 528); the chrome places it under its navigation bar.
        {w.选择夹1, "选择夹1", {5, 96, 554, 511}, nullptr},
        {w.分组框1, "分组框1", {2, 0, 272, 40}, "调节水印透明度"},
        {w.滑块条1, "滑块条1", {8, 13, 257, 24}, nullptr},
        {w.分组框2, "分组框2", {275, 0, 280, 40}, "调节水印大小"},
        {w.滑块条2, "滑块条2", {6, 11, 257, 24}, nullptr},
        {w.图片框3, "图片框3", {2, 39, 551, 408}, nullptr},
        {w.横向滚动条1, "横向滚动条1", {3, 448, 552, 16}, nullptr},
        {w.标签1, "标签1", {-5, 448, 560, 80}, ""},
        {w.按钮1, "按钮1", {27, 472, 70, 24}, "载入图片"},
        {w.按钮2, "按钮2", {131, 472, 70, 24}, "载入水印"},
        {w.按钮3, "按钮3", {236, 472, 70, 24}, "保存图片"},
        {w.超文本浏览框1, "超文本浏览框1", {1, 1, 553, 507}, nullptr},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.control->objectName(), QString::fromUtf8(p.name));
        EXPECT_EQ(p.control->geometry(), p.geometry);
        EXPECT_EQ(w.window->findChild<QWidget*>(QString::fromUtf8(p.name)), p.control);
        if (p.text == nullptr) continue;
        QString text = p.control->property("title").isValid() ? p.control->property("title").toString()
                                                                : p.control->property("text").toString();
        EXPECT_EQ(text, QString::fromUtf8(p.text));
    }
    EXPECT_EQ(w.滑块条1->parentWidget(), w.分组框1);
    EXPECT_EQ(w.滑块条2->parentWidget(), w.分组框2);
    EXPECT_EQ(w.按钮1->parentWidget(), w.选择夹1->page(0));
    EXPECT_EQ(w.超文本浏览框1->parentWidget(), w.选择夹1->page(1));
}

TEST_F(MainWindowTest, StartsOnEditorPageWithEmptyCanvasAndSlidersAtStart) {
    MainWindow& w = form();
    EXPECT_EQ(w.选择夹1->currentIndex(), 0);
    EXPECT_EQ(w.选择夹1->count(), 2);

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
    EXPECT_TRUE(w.横向滚动条1->isEnabled());
    EXPECT_EQ(w.横向滚动条1->minimum(), 1);
    EXPECT_EQ(w.横向滚动条1->maximum(), 100);
    EXPECT_EQ(w.横向滚动条1->value(), 1);
    EXPECT_EQ(w.横向滚动条1->pageStep(), 10);
    EXPECT_TRUE(w.横向滚动条1->hasTracking());

    ASSERT_NE(w.动画物体1.picture(), nullptr) << "the sample watermark decodes";
    EXPECT_EQ(w.动画物体1.picture()->width(), 250);
    EXPECT_EQ(w.动画物体1.picture()->height(), 250);
    EXPECT_EQ(w.动画物体1.zoom(), 1000);
    EXPECT_EQ(w.动画物体1.layer(), 0);
    EXPECT_EQ(w.动画物体1.transparency(), 0);
    EXPECT_TRUE(w.通用对话框1.fileName.isEmpty());
}

}  // namespace
}  // namespace quorvane
