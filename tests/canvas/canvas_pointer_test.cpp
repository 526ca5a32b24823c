#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/composition_canvas.h"
#include "test_pictures.h"

namespace quorvane {
namespace {

using namespace testing_pictures;

class EventLog : public CanvasEventSink {
public:
    void ObjectPressed(int32_t id, int32_t x, int32_t y) override {
        Add("pressed " + std::to_string(id) + " at " + std::to_string(x) + "," + std::to_string(y));
    }
    void ObjectReleased(int32_t id, int32_t pressed) override {
        Add("released " + std::to_string(id) + " " + std::to_string(pressed));
    }
    void PointerLeftObject(int32_t id, int32_t pressed) override {
        Add("left " + std::to_string(id) + " " + std::to_string(pressed));
    }
    void PointerMoved(int32_t x, int32_t y, int32_t pressed) override {
        Add("moved " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(pressed));
    }
    std::vector<std::string> Take() { return std::exchange(entries_, {}); }

private:
    void Add(std::string entry) { entries_.push_back(std::move(entry)); }
    std::vector<std::string> entries_;
};

// Drawing area 10 x 10. Object 1: 4 x 4 at (0, 0), layer 0. Object 2: 4 x 4 at (2, 2),
// layer 1, whose pixel at canvas (3, 3) is fully transparent.
class CanvasPointerTest : public testing::Test {
protected:
    CanvasPointerTest() : canvas(0) {
        canvas.SetWidth(12);
        canvas.SetHeight(12);
        canvas.SetEventSink(&log);
        objectTemplate.SetPicture(SolidPicture(4, 4, {1, 1, 1, 0}));
        canvas.CreateObject(objectTemplate, 0, 0, true);
        std::shared_ptr<Picture> holed = Picture::Allocate(4, 4);
        std::fill(holed->data(), holed->data() + holed->byteSize(), uint8_t{0});
        holed->row(1)[4 + 3] = 255;
        objectTemplate.SetPicture(holed);
        objectTemplate.SetLayer(1);
        canvas.CreateObject(objectTemplate, 2, 2, true);
    }

    EventLog log;
    CompositionCanvas canvas;
    ObjectTemplate objectTemplate;
};

TEST_F(CanvasPointerTest, HitsTheTopmostPixelThatIsNotFullyTransparent) {
    struct Case {
        int32_t x, y, expected;
    } cases[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 1}, {5, 5, 2}, {6, 6, 0}, {4, 1, 0}, {-1, 0, 0}, {9, 9, 0}};
    for (const Case& c : cases) EXPECT_EQ(canvas.ObjectAt(c.x, c.y), c.expected) << c.x << "," << c.y;

    // Neither hiding nor the transparency percent take an object out of hit testing.
    canvas.SetObjectTransparency(2, 100);
    EXPECT_EQ(canvas.ObjectAt(5, 5), 2);
    objectTemplate.SetLayer(5);
    int32_t hidden = canvas.CreateObject(objectTemplate, 3, 3, false);
    EXPECT_EQ(canvas.ObjectAt(5, 5), hidden);
    // An object without a picture is never hit.
    canvas.SetObjectZoom(hidden, 1);
    EXPECT_EQ(canvas.ObjectAt(5, 5), 2);
}

// A shrunk view shows a block of canvas pixels in one screen pixel: the pointer is over
// the topmost object that any pixel of the block hits, while the position it reports
// stays the canvas pixel it is on.
TEST_F(CanvasPointerTest, ABlockHitsTheTopmostObjectAnyOfItsPixelsHits) {
    struct Case {
        CanvasRect block;
        int32_t expected;
    } cases[] = {
        {{3, 3, 1, 1}, 1},     // object 2's hole alone: the object below shows through
        {{3, 3, 2, 1}, 2},     // the hole and a pixel of object 2 beside it: topmost wins
        {{0, 0, 2, 2}, 1},
        {{5, 5, 3, 3}, 2},     // reaching past the object's edge
        {{6, 6, 3, 3}, 0},
        {{-3, -3, 4, 4}, 1},   // partly beyond the drawing area
        {{-3, -3, 3, 20}, 0},  // wholly beyond it
        {{1, 1, 0, 5}, 0},     // empty
    };
    for (const Case& c : cases)
        EXPECT_EQ(canvas.ObjectInArea(c.block), c.expected)
            << c.block.x << "," << c.block.y << " " << c.block.width << "x" << c.block.height;

    canvas.HandlePress(3, 3, {3, 3, 2, 2});
    canvas.HandleRelease(3, 3, {3, 3, 2, 2});
    canvas.HandleMove(6, 6, false, {5, 5, 2, 2});  // starts hovering 2, silently
    canvas.HandleMove(6, 6, false, {6, 6, 1, 1});
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"pressed 2 at 3,3", "released 2 2", "moved 6,6 0", "left 2 0",
                                                    "moved 6,6 0"}));
}

TEST_F(CanvasPointerTest, RaisesEventsByTheHoverRule) {
    enum Kind { Move, Drag, Press, Release, Remove };
    struct Step {
        Kind kind;
        int32_t x, y;  // the id for Remove
        std::vector<std::string> expected;
    } steps[] = {
        {Move, 8, 8, {"moved 8,8 0"}},
        {Move, 1, 1, {"moved 1,1 0"}},  // starts hovering 1, silently
        {Press, 1, 1, {"pressed 1 at 1,1"}},
        {Drag, 3, 3, {"moved 3,3 1"}},  // object 2's hole: still over 1
        {Drag, 4, 4, {"left 1 1", "moved 4,4 1"}},
        {Remove, 1, 0, {}},
        {Drag, 4, 5, {"moved 4,5 -1"}},  // the pressed object is gone
        {Remove, 2, 0, {}},
        {Drag, 5, 5, {"moved 5,5 -1"}},  // the hovered object is forgotten without a leave
        {Release, 5, 5, {"released 0 -1"}},
        {Move, 5, 5, {"moved 5,5 0"}},
        // Outside the drawing area nothing is raised while nothing is held, not even at
        // the border.
        {Move, 10, 3, {}},
        {Press, -1, 0, {}},
        {Release, 3, 10, {}},
        {Press, 6, 6, {"pressed 0 at 6,6"}},
        {Drag, 7, 7, {"moved 7,7 -1"}},
        {Release, 7, 7, {"released 0 -1"}},
        {Release, 7, 7, {"released 0 0"}},  // no press since the last release
    };
    for (const Step& step : steps) {
        switch (step.kind) {
        case Move: canvas.HandleMove(step.x, step.y, false); break;
        case Drag: canvas.HandleMove(step.x, step.y, true); break;
        case Press: canvas.HandlePress(step.x, step.y); break;
        case Release: canvas.HandleRelease(step.x, step.y); break;
        case Remove: canvas.RemoveObject(step.x); break;
        }
        EXPECT_EQ(log.Take(), step.expected) << "step " << (&step - steps);
    }
}

TEST_F(CanvasPointerTest, AClickIsAPressAndReleaseOnTheSameObject) {
    canvas.HandlePress(5, 5);
    canvas.HandleMove(5, 4, true);
    canvas.HandleRelease(0, 0);
    canvas.HandlePress(5, 5);
    canvas.HandleRelease(5, 4);
    canvas.HandleMove(3, 3, false);  // leaves 2 for the hole, over 1
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"pressed 2 at 5,5", "moved 5,4 2", "released 1 2",
                                                    "pressed 2 at 5,5", "released 2 2", "left 2 0", "moved 3,3 0"}));
}

TEST_F(CanvasPointerTest, HoldsThePointerFromAPressOverItUntilTheButtonIsLetGo) {
    canvas.HandleMove(1, 1, false);
    canvas.HandlePress(1, 1);
    canvas.HandleMove(-5, 1, true);   // over no object out there, reported at the edge
    canvas.HandleMove(30, -40, true);
    canvas.HandleRelease(30, -40);    // over no object
    canvas.HandleMove(30, 40, false);
    canvas.HandleRelease(30, 40);
    canvas.HandleMove(-5, 1, true);  // the button went down elsewhere
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"moved 1,1 0", "pressed 1 at 1,1", "left 1 1", "moved 0,1 1",
                                                    "moved 9,0 1", "released 0 1"}));

    canvas.HandlePress(-1, 5);  // a press beside the drawing area holds nothing
    canvas.HandleMove(-3, 5, true);
    canvas.HandleRelease(-3, 5);
    EXPECT_TRUE(log.Take().empty());
}

}  // namespace
}  // namespace quorvane
