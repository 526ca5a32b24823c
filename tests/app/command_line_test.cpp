// Pictures named on the program's command line: which arguments are pictures and which
// are options, and the first picture loaded as a drop would load it, once the window is
// on the screen.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QTest>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "load_main_window.h"
#include "message_box.h"
#include "open_when_shown.h"
#include "program_arguments.h"
#include "program_hooks.h"
#include "program_window_test.h"

namespace quorvane {
namespace {

TEST(ProgramArguments, PicturesInOrderAndTheOptionsAskedFor) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::vector<std::string> pictures;
        bool help, version;
        std::string unknownOption;
    };
    const Case cases[] = {
        {{}, {}, false, false, ""},
        {{"/shop/a.jpg", "b.png"}, {"/shop/a.jpg", "b.png"}, false, false, ""},
        {{"--", "-odd.jpg", "--version"}, {"-odd.jpg", "--version"}, false, false, ""},
        {{"-", "a.jpg"}, {"-", "a.jpg"}, false, false, ""},
        {{"a.jpg", "--version"}, {"a.jpg"}, false, true, ""},
        {{"-h"}, {}, true, false, ""},
        // An unknown option does not hide a later request for help.
        {{"--fast", "-x", "--help"}, {}, true, false, "--fast"},
        {{"a.jpg", "-style"}, {"a.jpg"}, false, false, "-style"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (std::string_view a : c.arguments) shown += std::string(a) + " ";
        const ProgramArguments read = ReadProgramArguments(c.arguments);
        EXPECT_EQ(read.pictures, c.pictures) << shown;
        EXPECT_EQ(read.help, c.help) << shown;
        EXPECT_EQ(read.version, c.version) << shown;
        EXPECT_EQ(read.unknownOption, c.unknownOption) << shown;
    }
}

class PictureOnCommandLineTest : public ProgramWindowTest {
protected:
    // Runs the event loop until the window has been painted and what the paint set off
    // has run; notes whether a picture was on the canvas when the first paint began.
    void ShowWindow() {
        PaintWatch watch(*loaded->form->window, [this] { return state().pictureObjectId != 0; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return watch.painted; }, 5000));
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        pictureAtFirstPaint = watch.pictureAtFirstPaint;
    }

    struct PaintWatch : QObject {
        PaintWatch(QWidget& window, std::function<bool()> pictureShown) : pictureShown(std::move(pictureShown)) {
            window.installEventFilter(this);
        }
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && !painted) {
                painted = true;
                pictureAtFirstPaint = pictureShown();
            }
            return false;
        }
        std::function<bool()> pictureShown;
        bool painted = false;
        bool pictureAtFirstPaint = false;
    };

    bool pictureAtFirstPaint = false;
};

TEST_F(PictureOnCommandLineTest, LoadsAsTheProductPictureAfterTheWindowIsDrawn) {
    const std::string photo = (folder / "photo.png").string();
    ASSERT_TRUE(QImage(300, 200, QImage::Format_RGB32).save(QString::fromStdString(photo)));
    LoadPictureWhenShown(*loaded, photo);
    EXPECT_EQ(state().pictureObjectId, 0) << "nothing is decoded before the window is up";

    ShowWindow();
    EXPECT_FALSE(pictureAtFirstPaint);
    // The decode runs off the window's thread; the picture is placed when it is done.
    ASSERT_TRUE(QTest::qWaitFor([this] { return state().pictureObjectId != 0; }, 20000));
    EXPECT_EQ(state().watermarkObjectId, 0);
    EXPECT_EQ(loaded->form->显示动画框->model().width(), 302);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PictureOnCommandLineTest, AFileThatGivesNoPictureIsReportedOverTheWindow) {
    LoadPictureWhenShown(*loaded, (folder / "missing.jpg").string());
    ShowWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.empty(); }, 20000));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("missing.jpg")));
    EXPECT_EQ(state().pictureObjectId, 0);
}

}  // namespace
}  // namespace quorvane
