#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace quorvane {

// Pictures are decoded off the window's thread and placed afterwards; the busy pointer
// goes once the last of them is placed.
inline void WaitForLoads() {
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 20000));
}

}  // namespace quorvane
