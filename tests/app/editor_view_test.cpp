// The editor on a photo larger than its view: the whole photo fitted, a drag on the
// fitted view landing at the photo coordinates under the pointer, the keys that switch
// scale, pictures dropped on the view, and the dialogs' remembered folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>

#include "area_average_reference.h"
#include "editor/tiling.h"
#include "editor/turning.h"
#include "embedded_resources.h"
#include "file_dialog.h"
#include "last_folder.h"
#include "load_main_window.h"
#include "message_box.h"
#include "program_hooks.h"
#include "program_window_test.h"
#include "wait_for_loads.h"

namespace quorvane {
namespace {

using Scale = CanvasWidget::DisplayScale;

class EditorViewTest : public ProgramWindowTest {
protected:
    void SetUp() override {
        ProgramWindowTest::SetUp();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    MainWindow& form() { return *loaded->form; }
    CanvasWidget& canvas() { return *form().显示动画框; }

    QString WritePhoto(int width, int height, const char* name = "photo.png") {
        QImage photo(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) photo.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        const QString path = QString::fromStdString((folder / name).string());
        EXPECT_TRUE(photo.save(path));
        return path;
    }
    QString WriteFile(const char* name, std::span<const uint8_t> bytes) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return QString::fromStdString(path.string());
    }

    // Drops `file` on the view, as the view's drop event does; true when it was taken.
    // (Qt delivers drop events only from a drag the system runs.)
    bool Drop(const QString& file, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const bool taken = DropWithoutWaiting(file, modifiers);
        WaitForLoads();
        return taken;
    }
    bool DropWithoutWaiting(const QString& file, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        return canvas().DropFiles(&data, modifiers);
    }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, canvas().mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&canvas(), &event);
    }
};

TEST_F(EditorViewTest, DragOnFittedViewLandsWatermarkAtPhotoCoordinatesUnderPointer) {
    ASSERT_TRUE(Drop(WritePhoto(2400, 1600)));
    ASSERT_TRUE(Drop(WriteFile("mark.png", SampleWatermarkImage()), Qt::ShiftModifier));
    QApplication::processEvents();
    ASSERT_TRUE(canvas().ShowsReduced());
    // The photo coordinate under a screen pixel: the middle of the pixel, scaled by the
    // shown size against the photo's.
    const int shownW = canvas().width() - 2, shownH = canvas().height() - 2;
    const auto photoX = [&](int screen) { return int((screen - 1 + 0.5) * 2400 / shownW); };
    const auto photoY = [&](int screen) { return int((screen - 1 + 0.5) * 1600 / shownH); };

    // Press inside the watermark (at 0, 0, 250 x 250 photo pixels) where its pixels
    // around are visible too, then move in screen-pixel steps as a hand does: the
    // watermark follows the pointer.
    const CompositionCanvas& model = canvas().model();
    const auto solidAround = [&](int s) {
        for (int d = -8; d <= 8; d += 4)
            if (model.ObjectAt(photoX(s) + d, photoY(s) + d) != state().watermarkObjectId) return false;
        return true;
    };
    QPoint press;
    for (int s = 2; s < 30 && press.isNull(); ++s)
        if (solidAround(s)) press = QPoint(s, s);
    ASSERT_FALSE(press.isNull());
    const QPoint target = press + QPoint(300, 200);
    Mouse(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, press, Qt::NoButton, Qt::LeftButton);
    for (int step = 1; step <= 300; ++step)
        Mouse(QEvent::MouseMove, press + QPoint(step, step * 2 / 3), Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(state().isDragging, DragState::Dragging) << "the watermark kept up with the pointer";
    Mouse(QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(model.GetObjectLeft(state().watermarkObjectId), photoX(target.x()) - photoX(press.x()));
    EXPECT_EQ(model.GetObjectTop(state().watermarkObjectId), photoY(target.y()) - photoY(press.y()));
    EXPECT_EQ(state().isDragging, DragState::Idle);
    EXPECT_TRUE(messages.empty());
}

// A turned mark tiled over a photo too large to shrink exactly at every step of a drag:
// while the pointer holds it the view is composed roughly from shrunk pictures, and once
// let go the view is the exact area average of the composition that is saved.
TEST_F(EditorViewTest, TiledDragIsShownRoughlyAndExactlyOnceLetGo) {
    ASSERT_TRUE(Drop(WritePhoto(2400, 1600)));
    ASSERT_TRUE(Drop(WriteFile("mark.png", SampleWatermarkImage()), Qt::ShiftModifier));
    EditorContext& editor = loaded->editorPage->context();
    ASSERT_TRUE(OnMarkAngleChanged(editor, -30));
    OnTilingChanged(editor, true, 40);
    ASSERT_GT(state().tileObjectIds.size(), 10u);
    QApplication::processEvents();
    ASSERT_TRUE(canvas().ShowsReduced());

    const CompositionCanvas& model = canvas().model();
    const int shownW = canvas().width() - 2, shownH = canvas().height() - 2;
    const auto worstOnScreen = [&] {
        const QImage shown = canvas().grab().toImage();
        return area_average_reference::WorstDifferenceFromAreaAverage(model, shownW, shownH, [&](int x, int y) {
            const QRgb pixel = shown.pixel(x + 1, y + 1);
            return std::array<int, 3>{qBlue(pixel), qGreen(pixel), qRed(pixel)};
        });
    };
    EXPECT_LE(worstOnScreen(), 1);

    const auto photoAt = [&](int screen, int shown, int length) { return int((screen - 1 + 0.5) * length / shown); };
    QPoint press;
    for (int s = 2; s < shownH && press.isNull(); ++s)
        if (IsWatermarkObject(state(), model.ObjectAt(photoAt(s, shownW, 2400), photoAt(s, shownH, 1600))))
            press = QPoint(s, s);
    ASSERT_FALSE(press.isNull());
    Mouse(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 20; ++step)
        Mouse(QEvent::MouseMove, press + QPoint(step, step / 2), Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(state().isDragging, DragState::Dragging);
    EXPECT_GT(worstOnScreen(), 1) << "shown roughly while held";
    Mouse(QEvent::MouseButtonRelease, press + QPoint(20, 10), Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_LE(worstOnScreen(), 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(EditorViewTest, KeysSwitchScaleAndTheHorizontalBarFollows) {
    ASSERT_TRUE(Drop(WritePhoto(1200, 900)));
    FramelessWindow* window = form().window.get();
    EXPECT_EQ(canvas().displayScale(), Scale::Fit) << "a new photo is seen whole";
    EXPECT_FALSE(form().横向滚动条1->isEnabled()) << "nothing to scroll sideways";

    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        Scale expected;
    };
    const Case cases[] = {{Qt::Key_1, Qt::NoModifier, Scale::ActualSize}, {Qt::Key_F, Qt::NoModifier, Scale::Fit},
                          {Qt::Key_1, Qt::ControlModifier, Scale::ActualSize}, {Qt::Key_0, Qt::ControlModifier, Scale::Fit}};
    for (const Case& c : cases) {
        QTest::keyClick(window, Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(canvas().displayScale(), c.expected) << c.key;
        EXPECT_EQ(form().横向滚动条1->isEnabled(), c.expected == Scale::ActualSize) << c.key;
    }
    // At actual size the canvas is back at the model's place.
    QTest::keyClick(window, Qt::Key_1);
    EXPECT_EQ(canvas().geometry(), QRect(1, 1, 1202, 902));

    // On the shop's page the keys are the browser's.
    form().选择夹1->setCurrentIndex(1);
    QTest::keyClick(window, Qt::Key_F);
    EXPECT_EQ(canvas().displayScale(), Scale::ActualSize);
}

// Whether canvas column `column` of row 0 shows in the view and takes the pointer there,
// rather than lying under the view's frame or its vertical bar, or outside.
bool ColumnShown(MainWindow& form, int column) {
    QFrame& view = *form.图片框3;
    const QPoint at = form.显示动画框->mapTo(&view, QPoint(1 + column, 1));
    return view.contentsRect().contains(at) && view.childAt(at) == form.显示动画框;
}

TEST_F(EditorViewTest, ActualSizeReachesEveryColumnBesideTheVerticalBarAtAnyWindowSize) {
    ASSERT_TRUE(Drop(WritePhoto(1200, 900)));  // taller than the view: the vertical bar shows
    QTest::keyClick(form().window.get(), Qt::Key_1);
    ScrollBar& bar = *form().横向滚动条1;
    for (const QSize windowSize : {QSize(564, 633), QSize(900, 700), QSize(564, 633)}) {
        SCOPED_TRACE(windowSize.width());
        form().window->resize(windowSize);
        QApplication::processEvents();
        ASSERT_TRUE(form().viewVerticalScrollBar->isVisible());
        ASSERT_TRUE(bar.isEnabled());
        bar.setValue(bar.maximum());
        EXPECT_TRUE(ColumnShown(form(), 1199)) << "the photo's last column";
        EXPECT_FALSE(ColumnShown(form(), 1200)) << "nothing past it is scrolled for";
        bar.setValue(bar.minimum());
        EXPECT_TRUE(ColumnShown(form(), 0)) << "and back to its first";
        EXPECT_FALSE(ColumnShown(form(), -1));
    }
}

TEST_F(EditorViewTest, ShiftWheelTiltAndWheelOverTheBarScrollSidewaysInUsableSteps) {
    ASSERT_TRUE(Drop(WritePhoto(6000, 300)));
    QTest::keyClick(form().window.get(), Qt::Key_1);
    ScrollBar& bar = *form().横向滚动条1;
    struct Case {
        const char* name;
        QWidget* target;
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"shift and wheel over the view", &canvas(), {0, -120}, Qt::ShiftModifier},
        {"tilt over the view", &canvas(), {-120, 0}, Qt::NoModifier},
        {"wheel over the bar", &bar, {0, -120}, Qt::NoModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar.setValue(1000);
        for (const int direction : {1, -1}) {
            const QPoint at(20, 8);
            QWheelEvent wheel(at, c.target->mapToGlobal(at), QPoint(), c.angle * direction, Qt::NoButton, c.modifiers,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(c.target, &wheel);
            // Forward a notch moves right; some hundred notches cross the photo, and
            // none skips more than the view shows.
            const int step = (bar.value() - 1000) * direction;
            EXPECT_GE(step, 6000 / 100);
            EXPECT_LT(step, canvas().ViewColumns());
            bar.setValue(1000);
        }
    }
    EXPECT_EQ(bar.singleStep(), 1) << "the bar's own steps are as they were";
    EXPECT_EQ(bar.pageStep(), 10);
}

TEST_F(EditorViewTest, PhotosAreDecodedOffTheWindowsThreadUnderABusyPointerAndTheLastOneAskedStays) {
    ASSERT_TRUE(DropWithoutWaiting(WritePhoto(2400, 1600, "large.png")));
    ASSERT_TRUE(DropWithoutWaiting(WritePhoto(300, 200, "small.png")));
    EXPECT_EQ(state().pictureObjectId, 0) << "nothing is placed before the window's thread is free again";
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    WaitForLoads();
    EXPECT_EQ(canvas().model().width(), 300 + 2) << "the photo asked for last";

    // A window closed while a photo is decoded takes nothing of it.
    ASSERT_TRUE(DropWithoutWaiting(WritePhoto(2400, 1600, "large.png")));
    loaded.reset();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QApplication::processEvents();
}

TEST_F(EditorViewTest, DropsLoadPicturesOnlyAndReportBadOnes) {
    const QString text = WriteFile("notes.txt", std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("hi"), 2));
    EXPECT_FALSE(Drop(text)) << "not a picture";
    EXPECT_EQ(state().pictureObjectId, 0);

    const QString broken = WriteFile("broken.png", std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("nope"), 4));
    EXPECT_TRUE(Drop(broken));
    ASSERT_EQ(messages.size(), 1u) << "the load's own error message";
    EXPECT_TRUE(messages[0].contains(QStringLiteral("broken.png")));
    EXPECT_EQ(state().pictureObjectId, 0);

    EXPECT_TRUE(Drop(WritePhoto(300, 200)));
    EXPECT_EQ(canvas().model().width(), 302);
    EXPECT_EQ(state().watermarkObjectId, 0) << "a plain drop is the product picture";

    // Whatever a file's name ending, its bytes say what it is.
    EXPECT_TRUE(Drop(WriteFile("mark.JFIF", SampleWatermarkImage()), Qt::ShiftModifier));
    EXPECT_EQ(canvas().model().GetObjectWidth(state().watermarkObjectId), 250);
}

TEST_F(EditorViewTest, DialogsStartInTheFolderChosenLastAlsoInALaterRun) {
    const QString chosen = QString::fromStdString((folder / "item.png").string());
    form().通用对话框1.answerHook = [&](const FileDialogObject&) -> std::optional<QString> { return chosen; };
    ASSERT_TRUE(form().通用对话框1.Open());

    FileDialogObject nextRun(nullptr);
    EXPECT_EQ(nextRun.StartFolder(), QString::fromStdString(folder.string()));
    nextRun.fileName = QStringLiteral("/elsewhere/pre-filled.png");
    EXPECT_EQ(nextRun.StartFolder(), QString()) << "a name from this run pre-fills the dialog instead";

    std::filesystem::remove_all(folder);
    EXPECT_EQ(FileDialogObject(nullptr).StartFolder(), QString()) << "a vanished folder is no start";
}

}  // namespace
}  // namespace quorvane
