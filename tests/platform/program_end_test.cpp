// However the program ends, the exit routine runs exactly once. Each case runs in a
// child process that ends for real; a checker registered before the routine runs after
// it and turns the number of runs into the exit code.

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "program_end.h"

namespace quorvane {
namespace {

int routineRuns = 0;

void CountRun() { ++routineRuns; }

void PrepareCount() {
    std::atexit([] { std::_Exit(routineRuns); });
    RegisterExitRoutine(CountRun);
}

TEST(ProgramEndDeathTest, ExitRoutineRunsOnceWhicheverWayTheProgramEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PrepareCount();
            QWidget window;
            window.show();
            QTimer::singleShot(0, &window, &QWidget::close);
            RunMessageLoop();
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "")
        << "the last window closed";
    EXPECT_EXIT(
        {
            PrepareCount();
            QWidget window;
            window.show();
            QTimer::singleShot(0, [] { EndProgram(); });
            RunMessageLoop();
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "")
        << "ended by command while running";
    EXPECT_EXIT(
        {
            PrepareCount();
            QWidget window;
            window.show();
            EndProgram();
            RunMessageLoop();  // must not wait for a window that is already gone
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "")
        << "ended by command before the loop";
}

}  // namespace
}  // namespace quorvane
