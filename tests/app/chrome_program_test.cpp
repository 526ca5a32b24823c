// The program with its chrome: a click on the close button ends it with exit code 0,
// and the program's state is released exactly once on the way out.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <cstdlib>

#include "load_main_window.h"
#include "program_end.h"
#include "program_hooks.h"

namespace quorvane {
namespace {

int releaseRuns = 0;
// The program's state as main holds it: it outlives the window, for the exit routine.
ProgramState program;

void CountedRelease() {
    ++releaseRuns;
    ReleaseProgramGlobals(program);
}

bool ChromeReleased() { return program.chrome.state.navItems.empty() && !program.chrome.previousWindowProc; }

void Click(QWidget& window, QPoint point) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, point, window.mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }
}

TEST(ChromeProgramDeathTest, CloseButtonEndsTheProgramAndReleasesTheGlobalsOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Runs after the exit routine: ten per run, plus one when the chrome is gone.
            std::atexit([] { std::_Exit(releaseRuns * 10 + (ChromeReleased() ? 1 : 0)); });
            CreateProgramGlobals(program);
            RegisterExitRoutine(CountedRelease);
            {
                const std::unique_ptr<LoadedMainWindow> loaded = LoadMainWindow(program);
                FramelessWindow& window = *loaded->form->window;
                QTimer::singleShot(300, [&window] {
                    window.activateWindow();
                    QApplication::processEvents();
                    Click(window, QPoint(540, 10));
                });
                QTimer::singleShot(5000, [] { std::_Exit(99); });
                RunMessageLoop();
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(11), "");
}

}  // namespace
}  // namespace quorvane
