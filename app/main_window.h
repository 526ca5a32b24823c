#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWebEngineView>
#include <memory>

#include "canvas/object_template.h"
#include "canvas_widget.h"
#include "file_dialog.h"
#include "frameless_window.h"
#include "mark_tools.h"
#include "page_container.h"
#include "scroll_bar.h"
#include "slider.h"

namespace quorvane {

// The program's one window and its controls, by their form names. The window owns
// every widget; the pointers stay valid as long as `window` lives.
struct MainWindow {
    // Creates the window and its controls as laid out, with their initial settings.
    MainWindow();

    // Places the pages' controls for the page container's size.
    void LayOutPages();

    std::unique_ptr<FramelessWindow> window;
    PageContainer* 选择夹1;
    QGroupBox* 分组框1;
    Slider* 滑块条1;
    QGroupBox* 分组框2;
    Slider* 滑块条2;
    QFrame* 图片框3;
    CanvasWidget* 显示动画框;
    // Scrolls the view vertically at actual size when the photo is taller than the view;
    // shown at the view's right edge only then.
    QScrollBar* viewVerticalScrollBar;
    QLabel* 标签1;
    ScrollBar* 横向滚动条1;
    QPushButton* 按钮1;
    QPushButton* 按钮2;
    QPushButton* 按钮3;
    // Beside the save button: exports the photo as a shop takes it (Ctrl+E), and marks a
    // whole folder the same way.
    QPushButton* exportButton;
    QPushButton* batchButton;
    // The mark's text, angle and tiling, on the header band beside the navigation bar;
    // shown with the editor's page only.
    MarkTools* markTools;
    // Opens 验证隐形水印, on every page.
    QPushButton* verifyButton;
    QWebEngineView* 超文本浏览框1;
    FileDialogObject 通用对话框1;
    // The template objects are made from; it draws nothing and takes no input.
    ObjectTemplate 动画物体1;
};

}  // namespace quorvane
