// When sliders and the scroll bar raise their position-changed events, and when not.

#include <gtest/gtest.h>

#include <QApplication>
#include <vector>

#include "scroll_bar.h"
#include "slider.h"

namespace quorvane {
namespace {

// The fixture gives the slider the range 1 to 100, position 50, single step 1 and page step 5, and
// records the position each time the event fires.
class SliderTest : public ::testing::Test {
protected:
    SliderTest() {
        slider.SetMinimum(1);
        slider.SetMaximum(100);
        slider.SetPosition(50);
        slider.SetSteps(1, 5);
        // Reading Position() inside the callback records the value as it is after the change.
        slider.onPositionChanged = [this] { seen.push_back(slider.Position()); };
    }
    // Returns the positions recorded so far and clears them, so each check sees only events since
    // the last one.
    std::vector<int> Seen() { return std::exchange(seen, {}); }

    QWidget parent;
    // `parent` is declared first, so it is destroyed after the slider.
    Slider slider{&parent, QStringLiteral("slider"), QRect(0, 0, 257, 24)};
    std::vector<int> seen;
};

// Setting the position to 70, then the maximum to 60, clamps the position to 60; a minimum of 10
// leaves it there. None of these raise an event.
TEST_F(SliderTest, ProgramWritesRaiseNothing) {
    slider.SetPosition(70);
    slider.SetMaximum(60);  // clamps the position, still quietly
    slider.SetMinimum(10);
    EXPECT_TRUE(Seen().empty());
    EXPECT_EQ(slider.Position(), 60);
}

// Single step from 50 gives 51, page step down gives 51 − 5 = 46, and jumping to the minimum gives
// 1. The event fires on each action, even when the value does not change.
TEST_F(SliderTest, EveryUserNotificationRaisesOneEventWithTheNewPosition) {
    slider.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Seen(), std::vector<int>{51});
    slider.triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(Seen(), std::vector<int>{46});
    slider.triggerAction(QAbstractSlider::SliderToMinimum);
    slider.triggerAction(QAbstractSlider::SliderToMinimum);  // no change, still a notification
    EXPECT_EQ(Seen(), (std::vector<int>{1, 1}));
}

// While the thumb is held, each move reports its position (20, then 30); releasing it reports the
// final 30 once more.
TEST_F(SliderTest, DraggingTheThumbReportsEachStepAndTheFinalPosition) {
    slider.setSliderDown(true);
    slider.setSliderPosition(20);
    slider.setSliderPosition(30);
    slider.setSliderDown(false);
    EXPECT_EQ(Seen(), (std::vector<int>{20, 30, 30}));
}

// 100000 is stored as 32767 and −5 as 0.
TEST_F(SliderTest, ValuesStayWithinSixteenBitPositiveRange) {
    slider.SetMaximum(100000);
    slider.SetMinimum(-5);
    EXPECT_EQ(slider.maximum(), 32767);
    EXPECT_EQ(slider.minimum(), 0);
}

// Unlike the slider, the scroll bar raises nothing when setting or jumping to the current value 1.
// Dragging reports 40 as the thumb moves, and releasing at 40 adds nothing.
TEST(ScrollBarTest, RaisesOnlyOnRealChangeAndTracksTheThumb) {
    QWidget parent;
    ScrollBar bar(&parent, QStringLiteral("bar"), QRect(0, 0, 552, 16));
    bar.setRange(1, 100);
    bar.setValue(1);
    std::vector<int> seen;
    // The callback is attached after the setup, so setRange and the first setValue are not
    // recorded.
    bar.onPositionChanged = [&] { seen.push_back(bar.value()); };
    bar.setValue(1);
    bar.triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_TRUE(seen.empty());
    bar.setSliderDown(true);
    bar.setSliderPosition(40);
    EXPECT_EQ(seen, std::vector<int>{40}) << "the position follows the thumb while it is dragged";
    bar.setSliderDown(false);
    EXPECT_EQ(seen, std::vector<int>{40});
}

}  // namespace
}  // namespace quorvane
