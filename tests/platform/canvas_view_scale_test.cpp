// The canvas fitted into its view against an independent area average of the canvas's
// own snapshot, kept right where objects change; and the vertical scroll at actual size.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "canvas_widget.h"
#include "picture_box.h"

namespace quorvane {
namespace {

constexpr uint32_t kBackground = 0x00C08040;

// Structure at every scale: stripes, a gradient and a hash, so that averaging over the
// wrong pixels shows.
SharedPicture PatternPicture(int32_t width, int32_t height, bool translucent) {
    auto picture = Picture::Allocate(width, height);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* pixel = picture->row(y);
        for (int32_t x = 0; x < width; ++x, pixel += 4) {
            pixel[0] = static_cast<uint8_t>(((x / 3) % 2) * 200 + y % 50);
            pixel[1] = static_cast<uint8_t>(y * 255 / height);
            pixel[2] = static_cast<uint8_t>((x * 2654435761u + y * 40503u) >> 24);
            pixel[3] = translucent ? static_cast<uint8_t>((x + y) % 256) : 0;
        }
    }
    return picture;
}

// The area average of `snapshot` (a bottom-up BMP of w x h) over the canvas rectangle
// that the shown pixel (sx, sy) of a shownW x shownH display covers, per channel.
std::array<double, 3> AreaAverage(const ByteBlock& snapshot, int w, int h, int shownW, int shownH, int sx, int sy) {
    const double x0 = double(sx) * w / shownW, x1 = double(sx + 1) * w / shownW;
    const double y0 = double(sy) * h / shownH, y1 = double(sy + 1) * h / shownH;
    std::array<double, 3> sum{};
    double area = 0;
    for (int y = int(y0); y < std::min(h, int(std::ceil(y1))); ++y) {
        const double wy = std::min(y1, y + 1.0) - std::max(y0, double(y));
        const uint8_t* row = snapshot.data() + 54 + size_t(h - 1 - y) * w * 4;
        for (int x = int(x0); x < std::min(w, int(std::ceil(x1))); ++x) {
            const double weight = wy * (std::min(x1, x + 1.0) - std::max(x0, double(x)));
            for (int c = 0; c < 3; ++c) sum[c] += weight * row[x * 4 + c];
            area += weight;
        }
    }
    for (double& channel : sum) channel /= area;
    return sum;
}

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
    int32_t Compose(int32_t w, int32_t h) {
        ObjectTemplate source(PatternPicture(w, h, false));
        source.SetLayer(1);
        model().CreateObject(source, 0, 0, true);
        source.SetPicture(PatternPicture(300, 200, true));
        source.SetLayer(2);
        const int32_t mark = model().CreateObject(source, w / 3, h / 4, true);
        model().SetObjectTransparency(mark, 30);
        model().SetWidth(w + 2);
        model().SetHeight(h + 2);
        return mark;
    }

    void Settle() {
        window.show();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    // Largest channel difference between the shown drawing area and the independent
    // average; the drawing area is the canvas widget less its border.
    int WorstDifferenceFromSnapshot() {
        const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int shownW = shown.width() - 2, shownH = shown.height() - 2;
        const CanvasRect area = model().drawingArea();
        const ByteBlock snapshot = model().Snapshot(0, 0, model().width(), model().height());
        int worst = 0;
        for (int sy = 0; sy < shownH; ++sy) {
            for (int sx = 0; sx < shownW; ++sx) {
                const auto expected = AreaAverage(snapshot, area.width, area.height, shownW, shownH, sx, sy);
                const QRgb pixel = shown.pixel(sx + 1, sy + 1);
                const int got[3] = {qBlue(pixel), qGreen(pixel), qRed(pixel)};
                for (int c = 0; c < 3; ++c) worst = std::max(worst, int(std::lround(std::abs(got[c] - expected[c]))));
            }
        }
        return worst;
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
