// The canvas fitted into its view against an independent area average of the canvas's
// own snapshot, kept right where objects change; and the vertical scroll at actual size.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>
#include <array>

#include "area_average_reference.h"
#include "canvas_widget.h"
#include "picture_box.h"

namespace quorvane {
namespace {

using namespace area_average_reference;

constexpr uint32_t kBackground = 0x00C08040;

// The editor's view: a sunken picture box of 551 x 408 with the canvas inside.
class CanvasViewScaleTest : public ::testing::Test {
protected:
    CanvasViewScaleTest() {
        window.setGeometry(100, 100, 600, 460);
        view = CreatePictureBox(&window, QStringLiteral("view"), QRect(kViewPosition, QSize(551, 408)));
        canvas = new CanvasWidget(view, kViewPosition, QStringLiteral("canvas"), kBackground);
        verticalBar = new QScrollBar(Qt::Vertical, view);
        verticalBar->hide();
        canvas->SetVerticalScrollBar(verticalBar);
        model().SetLeft(kViewPosition.x() + 1);
        model().SetTop(kViewPosition.y() + 1);
    }

    CompositionCanvas& model() { return canvas->model(); }

    // A photo of w x h with a translucent watermark over it; returns the watermark's id.
    int32_t Compose(int32_t w, int32_t h) { return ComposePhotoAndMark(model(), w, h); }

    void Settle() {
        window.show();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    // Largest channel difference between the shown drawing area and the independent
    // average; the drawing area is the canvas widget less its border.
    int WorstDifferenceFromSnapshot() {
        const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return WorstDifferenceFromAreaAverage(model(), shown.width() - 2, shown.height() - 2, [&](int sx, int sy) {
            const QRgb pixel = shown.pixel(sx + 1, sy + 1);
            return std::array<int, 3>{qBlue(pixel), qGreen(pixel), qRed(pixel)};
        });
    }

    static constexpr QPoint kViewPosition{2, 39};
    QWidget window;
    QFrame* view;
    CanvasWidget* canvas;
    QScrollBar* verticalBar;
};

TEST_F(CanvasViewScaleTest, FittedViewIsTheAreaAverageOfTheSnapshotAlsoAfterAMove) {
    const int32_t mark = Compose(1500, 1100);
    canvas->SetDisplayScale(CanvasWidget::DisplayScale::Fit);
    Settle();
    ASSERT_TRUE(canvas->ShowsReduced());
    // Whole photo inside the view's frame, aspect kept to the pixel.
    const QRect inside = view->contentsRect();
    EXPECT_TRUE(inside.adjusted(-1, -1, 1, 1).contains(canvas->geometry())) << "fits the view";
    EXPECT_EQ(canvas->width() - 2, 546);
    EXPECT_EQ(canvas->height() - 2, int(1100 * (546.0 / 1500)));
    EXPECT_LE(WorstDifferenceFromSnapshot(), 1);

    // The watermark moves: only its old and new places are computed again, and the
    // shown picture must still match the model everywhere.
    ObjectTemplate source(PatternPicture(300, 200, true));
    source.SetLayer(2);
    model().RemoveObject(mark);
    model().SetObjectTransparency(model().CreateObject(source, 1100, 800, true), 10);
    Settle();
    EXPECT_LE(WorstDifferenceFromSnapshot(), 1);

    // Changes made while at actual size reach the fitted picture when it comes back.
    canvas->SetDisplayScale(CanvasWidget::DisplayScale::ActualSize);
    Settle();
    model().CreateObject(source, 20, 20, true);
    Settle();
    canvas->SetDisplayScale(CanvasWidget::DisplayScale::Fit);
    Settle();
    EXPECT_LE(WorstDifferenceFromSnapshot(), 1);
}

TEST_F(CanvasViewScaleTest, CanvasThatFitsIsShownAtActualSizeEitherWay) {
    Compose(400, 300);
    canvas->SetDisplayScale(CanvasWidget::DisplayScale::Fit);
    Settle();
    EXPECT_FALSE(canvas->ShowsReduced());
    EXPECT_EQ(canvas->geometry(), QRect(1, 1, 402, 302));
    EXPECT_EQ(canvas->ShownScale(), 1.0);
}

TEST_F(CanvasViewScaleTest, ActualSizeScrollsDownToTheLastRowByBarAndWheel) {
    Compose(500, 1000);
    Settle();
    ASSERT_TRUE(verticalBar->isVisible());
    // The canvas's bottom border reaches the view's inner bottom at the bar's end.
    const int innerBottom = view->contentsRect().bottom() + 1;
    EXPECT_EQ(verticalBar->maximum(), 1 + 1002 - innerBottom);
    EXPECT_EQ(verticalBar->geometry().right(), view->contentsRect().right());

    QWheelEvent down(QPointF(50, 50), canvas->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &down);
    EXPECT_GT(verticalBar->value(), 0);
    EXPECT_EQ(canvas->y(), 1 - verticalBar->value());

    verticalBar->setValue(verticalBar->maximum());
    EXPECT_EQ(canvas->geometry().bottom() + 1, innerBottom);
    EXPECT_EQ(canvas->x(), 1) << "the horizontal position is the model's alone";

    // Ctrl + wheel down fits the whole canvas; nothing is left to scroll.
    QWheelEvent fit(QPointF(50, 50), canvas->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &fit);
    EXPECT_EQ(canvas->displayScale(), CanvasWidget::DisplayScale::Fit);
    EXPECT_FALSE(verticalBar->isVisible());
    EXPECT_EQ(canvas->y(), 1);
}

}  // namespace
}  // namespace quorvane
