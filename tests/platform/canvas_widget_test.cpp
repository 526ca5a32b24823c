// The canvas on screen against the canvas's own snapshot, its border and clipping,
// what it repaints, and how pointer input reaches the model.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <vector>

#include "canvas_widget.h"

namespace quorvane {
namespace {

constexpr uint32_t kBackground = 0x00C08040;  // 0x00BBGGRR

SharedPicture GradientPicture(int32_t width, int32_t height, bool varyTransparency) {
    auto picture = Picture::Allocate(width, height);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* pixel = picture->row(y);
        for (int32_t x = 0; x < width; ++x, pixel += 4) {
            pixel[0] = static_cast<uint8_t>(x * 7);
            pixel[1] = static_cast<uint8_t>(y * 5);
            pixel[2] = static_cast<uint8_t>((x + y) * 3);
            pixel[3] = varyTransparency ? static_cast<uint8_t>((x * 13 + y * 29) % 256) : 0;
        }
    }
    return picture;
}

class RecordingSink : public CanvasEventSink {
public:
    std::vector<std::string> events;
    void ObjectPressed(int32_t id, int32_t x, int32_t y) override {
        events.push_back("press " + std::to_string(id) + " at " + std::to_string(x) + "," + std::to_string(y));
    }
    void ObjectReleased(int32_t id, int32_t pressed) override {
        events.push_back("release " + std::to_string(id) + " " + std::to_string(pressed));
    }
    void PointerLeftObject(int32_t id, int32_t pressed) override {
        events.push_back("leave " + std::to_string(id) + " " + std::to_string(pressed));
    }
    void PointerMoved(int32_t x, int32_t y, int32_t pressed) override {
        events.push_back("move " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(pressed));
    }
};

// Records the regions the canvas is asked to paint.
class PaintSpy : public QObject {
public:
    std::vector<QRegion> regions;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

// A window with a view at (10, 20) of 200 x 150 and the canvas inside it; the canvas's
// page position is the view's plus (1, 1), as in the editor.
class CanvasWidgetTest : public ::testing::Test {
protected:
    CanvasWidgetTest() {
        window.setGeometry(100, 100, 260, 200);
        view = new QWidget(&window);
        view->setGeometry(kView);
        canvas = new CanvasWidget(view, kView.topLeft(), QStringLiteral("canvas"), kBackground);
        model().SetLeft(kView.x() + 1);
        model().SetTop(kView.y() + 1);
        model().SetEventSink(&sink);
    }

    CompositionCanvas& model() { return canvas->model(); }

    void ShowAndSettle() {
        window.show();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    QImage Screen() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Where canvas coordinate (x, y) lands in the window.
    QPoint OnWindow(int32_t x, int32_t y) const { return kView.topLeft() + QPoint(1 + 1 + x, 1 + 1 + y); }

    void SendMouse(QEvent::Type type, QPoint widgetPoint, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, widgetPoint, canvas->mapToGlobal(widgetPoint), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    }

    static constexpr QRect kView{10, 20, 200, 150};
    QWidget window;
    QWidget* view;
    CanvasWidget* canvas;
    RecordingSink sink;
};

TEST_F(CanvasWidgetTest, ShowsExactlyWhatSnapshotRendersInsideBlackBorder) {
    ObjectTemplate source(GradientPicture(120, 90, false));
    source.SetLayer(1);
    model().CreateObject(source, 0, 0, true);
    source.SetPicture(GradientPicture(60, 50, true));
    source.SetZoom(700);
    const int32_t mark = model().CreateObject(source, 70, 30, true);
    model().SetObjectTransparency(mark, 30);
    model().SetWidth(CanvasOuterSide(150));
    model().SetHeight(CanvasOuterSide(110));
    ShowAndSettle();

    const QImage screen = Screen();
    const ByteBlock snapshot = model().Snapshot(0, 0, model().width(), model().height());
    const int32_t w = 150, h = 110;
    ASSERT_EQ(snapshot.size(), 54u + static_cast<size_t>(w * h * 4));
    int mismatches = 0;
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* row = snapshot.data() + 54 + static_cast<size_t>(h - 1 - y) * w * 4;  // rows are stored bottom-up
        for (int32_t x = 0; x < w; ++x) {
            const QRgb shown = screen.pixel(OnWindow(x, y));
            const uint8_t* stored = row + x * 4;
            if (qBlue(shown) != stored[0] || qGreen(shown) != stored[1] || qRed(shown) != stored[2]) ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Background where no object lies, and the border around the drawing area.
    EXPECT_EQ(screen.pixel(OnWindow(140, 100)), qRgb(0x40, 0x80, 0xC0));
    for (QPoint border : {OnWindow(-1, -1), OnWindow(w, 0), OnWindow(0, h), OnWindow(w, h)}) {
        EXPECT_EQ(screen.pixel(border), qRgb(0, 0, 0)) << border.x() << "," << border.y();
    }
}

TEST_F(CanvasWidgetTest, IsClippedToItsViewAndTakesNoInputThere) {
    ObjectTemplate source(GradientPicture(400, 300, false));
    const int32_t photo = model().CreateObject(source, 0, 0, true);
    model().SetWidth(402);
    model().SetHeight(302);
    ShowAndSettle();

    const QImage screen = Screen();
    const QPoint beyondView = kView.topLeft() + QPoint(kView.width() + 5, 10);
    EXPECT_EQ(screen.pixel(beyondView), window.palette().color(QPalette::Window).rgb());

    sink.events.clear();
    SendMouse(QEvent::MouseButtonPress, canvas->mapFrom(&window, beyondView), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(sink.events.empty());
    SendMouse(QEvent::MouseButtonPress, QPoint(1 + 12, 1 + 7), Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, QPoint(1 + 14, 1 + 9), Qt::NoButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, QPoint(1 + 14, 1 + 9), Qt::LeftButton, Qt::NoButton);
    const std::vector<std::string> expected = {
        "press " + std::to_string(photo) + " at 12,7", "move 14,9 " + std::to_string(photo),
        "release " + std::to_string(photo) + " " + std::to_string(photo)};
    EXPECT_EQ(sink.events, expected);
}

// On a dense screen the pointer stands between whole widget pixels: the canvas pixel
// under it is the one its exact position falls in, at either scale.
TEST_F(CanvasWidgetTest, PointerTakesTheCanvasPixelItsExactPositionFallsIn) {
    ObjectTemplate source(GradientPicture(396, 296, false));
    model().CreateObject(source, 0, 0, true);
    model().SetWidth(396 + 2);
    model().SetHeight(296 + 2);
    struct Case {
        CanvasWidget::DisplayScale scale;
        QPointF at;  // on the widget, whose drawing area starts at (1, 1)
        std::string expected;
    };
    using Scale = CanvasWidget::DisplayScale;
    const Case cases[] = {
        {Scale::ActualSize, {13.5, 8.5}, "move 12,7 0"},
        {Scale::ActualSize, {13.99, 8.01}, "move 12,7 0"},
        {Scale::ActualSize, {1.0, 1.0}, "move 0,0 0"},
        // Shown at half size: each widget pixel holds two canvas pixels a side.
        {Scale::Fit, {11.75, 5.25}, "move 21,8 0"},
        {Scale::Fit, {11.25, 5.75}, "move 20,9 0"},
    };
    ShowAndSettle();
    for (const Case& c : cases) {
        canvas->SetDisplayScale(c.scale);
        ASSERT_EQ(canvas->ShowsReduced(), c.scale == Scale::Fit);
        ASSERT_EQ(canvas->ShownScale(), c.scale == Scale::Fit ? 0.5 : 1.0);
        sink.events.clear();
        QMouseEvent move(QEvent::MouseMove, c.at, canvas->mapToGlobal(c.at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
        EXPECT_EQ(sink.events, std::vector<std::string>{c.expected}) << c.at.x() << "," << c.at.y();
    }
}

// Fully transparent but for the ink pixels at `ink` (canvas coordinates of an object
// at `left`, `top`): strokes with wide gaps between them, like a text mark's letters.
SharedPicture InkAt(int32_t width, int32_t height, int32_t left, int32_t top, std::initializer_list<QPoint> ink) {
    auto picture = Picture::Allocate(width, height);
    std::fill(picture->data(), picture->data() + picture->byteSize(), uint8_t{255});
    for (const QPoint at : ink) picture->row(at.y() - top)[(at.x() - left) * 4 + 3] = 0;
    return picture;
}

// Fitted, a screen pixel is the average of a block of canvas pixels; a mark whose ink
// shows in it is under the pointer, although the one canvas pixel the press falls in,
// which a drag still measures from, lies in a gap.
TEST_F(CanvasWidgetTest, PressHitsWhatTheBlockItsScreenPixelShowsHitsWhileReduced) {
    // 495 x 370 into 198 x 148: each screen pixel averages 2.5 canvas pixels a side, so
    // screen pixel n shows canvas pixels floor(2.5 n) to ceil(2.5 n + 2.5) - 1.
    model().SetWidth(495 + 2);
    model().SetHeight(370 + 2);
    ObjectTemplate source(GradientPicture(495, 370, false));
    const int32_t photo = model().CreateObject(source, 0, 0, true);
    source.SetPicture(InkAt(40, 40, 20, 20, {{25, 25}, {37, 37}, {47, 47}, {50, 50}}));
    source.SetLayer(1);
    const int32_t mark = model().CreateObject(source, 20, 20, true);
    // Over the mark's last strokes, with ink of its own beside them.
    source.SetPicture(InkAt(12, 12, 46, 46, {{52, 52}}));
    source.SetLayer(2);
    const int32_t top = model().CreateObject(source, 46, 46, true);
    ShowAndSettle();

    using Scale = CanvasWidget::DisplayScale;
    struct Case {
        Scale scale;
        QPoint pixel;  // of the drawing area on screen; pressed in its middle
        int32_t expected;
        QPoint pressedAt;  // canvas pixel the press falls in
    };
    const Case cases[] = {
        {Scale::Fit, {10, 10}, mark, {26, 26}},   // block 25-27 holds ink at 25
        {Scale::Fit, {11, 11}, photo, {28, 28}},  // block 27-29: gaps only
        {Scale::Fit, {10, 11}, photo, {26, 28}},  // ink's column, not its row
        {Scale::Fit, {14, 14}, mark, {36, 36}},   // ink at 37 half in this block,
        {Scale::Fit, {15, 15}, mark, {38, 38}},   // half in the next
        {Scale::Fit, {19, 19}, mark, {48, 48}},   // under the top object's gaps
        {Scale::Fit, {20, 20}, top, {51, 51}},    // ink of both: topmost wins
        // One canvas pixel per screen pixel: that pixel alone decides.
        {Scale::ActualSize, {25, 25}, mark, {25, 25}},
        {Scale::ActualSize, {26, 26}, photo, {26, 26}},
        {Scale::ActualSize, {50, 50}, mark, {50, 50}},
        {Scale::ActualSize, {51, 51}, photo, {51, 51}},
        {Scale::ActualSize, {52, 52}, top, {52, 52}},
    };
    for (const Case& c : cases) {
        canvas->SetDisplayScale(c.scale);
        ASSERT_EQ(canvas->ShowsReduced(), c.scale == Scale::Fit);
        ASSERT_EQ(canvas->width() - 2, c.scale == Scale::Fit ? 198 : 495);
        const QPointF at(1 + c.pixel.x() + 0.5, 1 + c.pixel.y() + 0.5);
        QMouseEvent press(QEvent::MouseButtonPress, at, canvas->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        sink.events.clear();
        QApplication::sendEvent(canvas, &press);
        const std::string pressed = "press " + std::to_string(c.expected) + " at " +
                                    std::to_string(c.pressedAt.x()) + "," + std::to_string(c.pressedAt.y());
        EXPECT_EQ(sink.events, std::vector<std::string>{pressed}) << c.pixel.x() << "," << c.pixel.y();
        SendMouse(QEvent::MouseButtonRelease, at.toPoint(), Qt::LeftButton, Qt::NoButton);
    }
}

TEST_F(CanvasWidgetTest, KeepsThePointerFromAPressOnItUntilReleaseWhereverItGoes) {
    ObjectTemplate source(GradientPicture(400, 300, false));
    const std::string photo = std::to_string(model().CreateObject(source, 0, 0, true));
    model().SetWidth(402);
    model().SetHeight(302);
    ShowAndSettle();

    // Right of the view and above it: over the hidden part of canvas column 203.
    const QPoint beyondView = canvas->mapFrom(&window, kView.topLeft() + QPoint(kView.width() + 5, -10));
    sink.events.clear();
    SendMouse(QEvent::MouseButtonPress, QPoint(1 + 12, 1 + 7), Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, beyondView, Qt::NoButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, beyondView, Qt::LeftButton, Qt::NoButton);
    SendMouse(QEvent::MouseMove, beyondView, Qt::NoButton, Qt::NoButton);
    const std::vector<std::string> expected = {"press " + photo + " at 12,7", "move 203,0 " + photo,
                                               "release 0 " + photo};
    EXPECT_EQ(sink.events, expected);
}

TEST_F(CanvasWidgetTest, TakesDroppedPictureAsACopyEvenWhenShiftProposesAMove) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("mark.png"));
    QFile(file).open(QIODevice::WriteOnly);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    std::vector<std::pair<QString, bool>> dropped;
    canvas->onFileDropped = [&](const QString& name, bool asWatermark) { dropped.emplace_back(name, asWatermark); };
    canvas->takesFileNamed = [](const QString&) { return true; };
    ShowAndSettle();

    const QPoint over = kView.center() - kView.topLeft();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(over, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    QDragMoveEvent move(over, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    QDropEvent drop(over, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    for (QDropEvent* event : {static_cast<QDropEvent*>(&enter), static_cast<QDropEvent*>(&move), &drop}) {
        SCOPED_TRACE(event->type());
        QApplication::sendEvent(view, event);
        EXPECT_TRUE(event->isAccepted());
        EXPECT_EQ(event->dropAction(), Qt::CopyAction);
    }
    EXPECT_EQ(dropped, (std::vector<std::pair<QString, bool>>{{file, true}}));
}

TEST_F(CanvasWidgetTest, FollowsModelPositionOnThePage) {
    model().SetWidth(50);
    model().SetHeight(40);
    model().SetLeft(-7);
    EXPECT_EQ(canvas->geometry(), QRect(-7 - kView.x(), 1, 50, 40));
}

TEST_F(CanvasWidgetTest, RepaintsOnlyTheOldAndNewPlaceOfAMovedObject) {
    ObjectTemplate source(GradientPicture(180, 140, false));
    source.SetLayer(1);
    model().CreateObject(source, 0, 0, true);
    source.SetPicture(GradientPicture(20, 20, false));
    source.SetLayer(2);
    const int32_t mark = model().CreateObject(source, 10, 10, true);
    model().SetWidth(182);
    model().SetHeight(142);
    ShowAndSettle();

    PaintSpy spy;
    canvas->installEventFilter(&spy);
    model().RemoveObject(mark);
    const int32_t moved = model().CreateObject(source, 60, 10, true);
    QApplication::processEvents();
    canvas->removeEventFilter(&spy);

    ASSERT_FALSE(spy.regions.empty());
    QRegion painted;
    for (const QRegion& region : spy.regions) painted += region;
    const QRect oldPlace(1 + 10, 1 + 10, 20, 20), newPlace(1 + 60, 1 + 10, 20, 20);
    EXPECT_TRUE(painted.contains(oldPlace));
    EXPECT_TRUE(painted.contains(newPlace));
    EXPECT_TRUE((painted - QRegion(oldPlace.united(newPlace))).isEmpty()) << "nothing beyond the two places";
    EXPECT_NE(model().FindObject(moved), nullptr);
}

}  // namespace
}  // namespace quorvane
