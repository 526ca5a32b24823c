/*
 * Builds the main window's widgets. These are a frameless window holding a two-page container, the
 * opacity and size sliders in group boxes, the picture view that hosts the canvas with its scroll
 * bars, a backdrop label and the buttons, plus the browser on page 1. The mark tools and verify
 * button sit on the window itself. The constructor only creates and configures controls;
 * LayOutPages gives each one its geometry from PageLayoutFor and runs again whenever the container
 * is resized. The watermark object starts with the embedded sample image, or with null if that
 * image fails to decode.
 */
#include "main_window.h"

#include "embedded_resources.h"
#include "face_colour.h"
#include "group_box.h"
#include "label.h"
#include "page_layout.h"
#include "picture/decode_picture.h"
#include "picture_box.h"
#include "program_version.h"
#include "push_button.h"
#include "view_scale_keys.h"
#include "editor/sizing.h"
#include "web_browser.h"

namespace quorvane {

namespace {

// Where the view 图片框3 sits on page 0; the canvas's position is given on the page.
constexpr QPoint kViewPositionOnPage{2, 39};

}  // namespace

MainWindow::MainWindow()
    : window(std::make_unique<FramelessWindow>(QStringLiteral("MainWindow"), QRect(50, 50, 564, 633),
                                               QString::fromUtf8(kProgramTitle))),
      通用对话框1(window.get()),
      动画物体1(DecodePicture(SampleWatermarkImage()).value_or(nullptr)) {
    选择夹1 = new PageContainer(window.get(), QStringLiteral("选择夹1"), QRect(5, 80, 555, 528), 2);
    QWidget* editorPage = 选择夹1->page(0);
    QWidget* shopPage = 选择夹1->page(1);
    // Every control is placed by LayOutPages; here each one gets its name and settings.
    const QRect unplaced;

    分组框1 = CreateGroupBox(editorPage, QStringLiteral("分组框1"), unplaced, QStringLiteral("调节水印透明度"));
    滑块条1 = new Slider(分组框1, QStringLiteral("滑块条1"), unplaced);
    // The opacity slider ranges from 1 to 100 and starts at 50.
    滑块条1->SetMinimum(1);
    滑块条1->SetMaximum(100);
    滑块条1->SetPosition(50);
    滑块条1->SetSteps(1, 5);

    分组框2 = CreateGroupBox(editorPage, QStringLiteral("分组框2"), unplaced, QStringLiteral("调节水印大小"));
    滑块条2 = new Slider(分组框2, QStringLiteral("滑块条2"), unplaced);
    // The size slider ranges from 1 to 1000 and starts at 100.
    滑块条2->SetMinimum(1);
    滑块条2->SetMaximum(1000);
    滑块条2->SetPosition(100);
    滑块条2->SetSteps(1, 5);

    图片框3 = CreatePictureBox(editorPage, QStringLiteral("图片框3"), unplaced);
    // The canvas lives inside 图片框3 and is given kViewPositionOnPage, the view's own place on the
    // page.
    显示动画框 = new CanvasWidget(图片框3, kViewPositionOnPage, QStringLiteral("显示动画框"), PlatformFaceColour());
    显示动画框->model().SetLeft(kCanvasHomeLeft);
    显示动画框->model().SetTop(40);
    viewVerticalScrollBar = new QScrollBar(Qt::Vertical, 图片框3);
    viewVerticalScrollBar->setObjectName(QStringLiteral("viewVerticalScrollBar"));
    // This bar starts hidden and is handed to the canvas below.
    viewVerticalScrollBar->hide();
    显示动画框->SetVerticalScrollBar(viewVerticalScrollBar);
    // A photo is seen whole first; actual size is a key away.
    显示动画框->SetDisplayScale(CanvasWidget::DisplayScale::Fit);
    BindViewScaleKeys(editorPage, 显示动画框);

    // A backdrop strip behind the scroll bar and the buttons.
    标签1 = CreateLabel(editorPage, QStringLiteral("标签1"), unplaced, QString());

    横向滚动条1 = new ScrollBar(editorPage, QStringLiteral("横向滚动条1"), unplaced);
    // Both the range and the starting value begin at kScrollBarMinimum, not at 0.
    横向滚动条1->setRange(kScrollBarMinimum, 100);
    横向滚动条1->setValue(kScrollBarMinimum);
    横向滚动条1->setPageStep(10);
    横向滚动条1->setSingleStep(1);
    // The canvas scrolls with this bar, while EditorPageControls also sets its enabled state and
    // maximum.
    显示动画框->SetHorizontalScrollBar(横向滚动条1);

    按钮1 = CreatePushButton(editorPage, QStringLiteral("按钮1"), unplaced, QStringLiteral("载入图片"));
    按钮2 = CreatePushButton(editorPage, QStringLiteral("按钮2"), unplaced, QStringLiteral("载入水印"));
    按钮3 = CreatePushButton(editorPage, QStringLiteral("按钮3"), unplaced, QStringLiteral("保存图片"));
    exportButton = CreatePushButton(editorPage, QStringLiteral("exportButton"), unplaced, QStringLiteral("导出图片"));
    exportButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    exportButton->setToolTip(QStringLiteral("导出图片 (Ctrl+E)"));
    batchButton = CreatePushButton(editorPage, QStringLiteral("batchButton"), unplaced, QStringLiteral("批量加水印"));

    超文本浏览框1 = CreateWebBrowser(shopPage, QStringLiteral("超文本浏览框1"), unplaced);

    // It is parented to the window rather than a page, so the connection below shows it only while
    // page 0 is current.
    markTools = new MarkTools(window.get(), unplaced);
    verifyButton = CreatePushButton(window.get(), QStringLiteral("verifyButton"), unplaced, QStringLiteral("验证隐形水印"));
    QObject::connect(选择夹1, &QStackedWidget::currentChanged, markTools,
                     [this](int page) { markTools->setVisible(page == 0); });

    // Lays out the controls once at the starting size; later layouts follow each onResized.
    LayOutPages();
    选择夹1->onResized = [this] { LayOutPages(); };
}

void MainWindow::LayOutPages() {
    const PageLayout layout = PageLayoutFor(选择夹1->size(), GroupBoxTitleBottom(*分组框1));
    分组框1->setGeometry(layout.opacityBox);
    滑块条1->setGeometry(layout.opacitySlider);
    分组框2->setGeometry(layout.sizeBox);
    滑块条2->setGeometry(layout.sizeSlider);
    图片框3->setGeometry(layout.view);
    标签1->setGeometry(layout.backdrop);
    横向滚动条1->setGeometry(layout.horizontalBar);
    按钮1->setGeometry(layout.loadPictureButton);
    按钮2->setGeometry(layout.loadWatermarkButton);
    按钮3->setGeometry(layout.saveButton);
    exportButton->setGeometry(layout.exportButton);
    batchButton->setGeometry(layout.batchButton);
    超文本浏览框1->setGeometry(layout.browser);
    // These two are placed from the window's width, because they sit on the window outside the
    // container.
    markTools->setGeometry(MarkToolsPlace(window->width()));
    verifyButton->setGeometry(VerifyButtonPlace(window->width()));
}

}  // namespace quorvane
