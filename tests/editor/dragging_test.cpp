// The drag of the watermark as a state machine: press, anchor, steps, and every way a
// drag ends or does not start.

#include <vector>

#include "editor_fixture.h"
#include "editor/dragging.h"
#include "editor/sizing.h"

namespace quorvane::testing_support {
namespace {

// Symbolic object ids, resolved when the event is sent: the watermark's id changes
// with every drag step.
constexpr int32_t kCurrentWatermark = -1000;
constexpr int32_t kProductPicture = -1001;

struct DragEvent {
    enum Kind { Press, Release, Leave, Move } kind;
    int32_t a = 0;  // object id, or x for a move
    int32_t b = 0;  // pressed object id, or y for a move
    int32_t pressed = -1;  // the pressed object a move reports; 0 means the button is up
};

DragEvent PressOn(int32_t id) { return {DragEvent::Press, id, 0}; }
DragEvent ReleaseOver(int32_t id) { return {DragEvent::Release, id, -1}; }
DragEvent LeaveFrom(int32_t id) { return {DragEvent::Leave, id, -1}; }
DragEvent MoveTo(int32_t x, int32_t y) { return {DragEvent::Move, x, y, -1}; }
DragEvent MoveWithButtonUp(int32_t x, int32_t y) { return {DragEvent::Move, x, y, 0}; }

struct DragCase {
    const char* name;
    bool withWatermark;
    std::vector<DragEvent> events;
    DragState expectDragging;
    int32_t expectLeft, expectTop;  // where the watermark ends up (started at 10, 20)
};

class DragStateMachine : public EditorTest, public ::testing::WithParamInterface<DragCase> {
protected:
    void SetUp() override {
        PutProductPicture(SolidPicture(300, 200, 50, 50, 50));
        controls.sizeSlider.SetPosition(1000);
        objectTemplate.SetZoom(1000);
        if (GetParam().withWatermark) RecreateWatermark(editor, 10, 20);
    }

    int32_t Resolve(int32_t id) const {
        if (id == kCurrentWatermark) return editor.state.watermarkObjectId;
        if (id == kProductPicture) return editor.state.pictureObjectId;
        return id;
    }

    void Send(const DragEvent& event) {
        switch (event.kind) {
            case DragEvent::Press: OnObjectPressed(editor, Resolve(event.a)); break;
            case DragEvent::Release: OnObjectReleased(editor, Resolve(event.a), event.b); break;
            case DragEvent::Leave: OnPointerLeftObject(editor, Resolve(event.a), event.b); break;
            case DragEvent::Move: OnPointerMoved(editor, event.a, event.b, event.pressed); break;
        }
    }
};

TEST_P(DragStateMachine, EndsInExpectedStateAndPlace) {
    const DragCase& c = GetParam();
    for (const DragEvent& event : c.events) Send(event);
    EXPECT_EQ(editor.state.isDragging, c.expectDragging);
    if (c.withWatermark) {
        ASSERT_NE(Watermark(), nullptr);
        EXPECT_EQ(Watermark()->left, c.expectLeft);
        EXPECT_EQ(Watermark()->top, c.expectTop);
    } else {
        EXPECT_EQ(editor.state.watermarkObjectId, 0) << "no watermark may be made by a drag";
    }
}

using enum DragState;

const DragCase kDragCases[] = {
    {"IdleMoveDoesNothing", true, {MoveTo(50, 50), MoveTo(60, 70)}, Idle, 10, 20},
    {"PressArmsWithoutMoving", true, {PressOn(kCurrentWatermark)}, Dragging, 10, 20},
    {"FirstMoveOnlyAnchors", true, {PressOn(kCurrentWatermark), MoveTo(15, 25)}, Dragging, 10, 20},
    {"SecondMoveFollowsPointer", true, {PressOn(kCurrentWatermark), MoveTo(15, 25), MoveTo(18, 30)}, Dragging, 13, 25},
    {"StepsAreRelativeToTheAnchor", true,
     {PressOn(kCurrentWatermark), MoveTo(15, 25), MoveTo(18, 30), MoveTo(5, 65)}, Dragging, 0, 60},
    {"ReleaseOverWatermarkEnds", true,
     {PressOn(kCurrentWatermark), MoveTo(15, 25), MoveTo(18, 30), ReleaseOver(kCurrentWatermark), MoveTo(90, 90)},
     Idle, 13, 25},
    {"ReleaseOverAnotherObjectEnds", true,
     {PressOn(kCurrentWatermark), MoveTo(15, 25), MoveTo(18, 30), ReleaseOver(kProductPicture), MoveTo(90, 90)},
     Idle, 13, 25},
    {"ReleaseOverNothingEnds", true,
     {PressOn(kCurrentWatermark), MoveTo(15, 25), MoveTo(18, 30), ReleaseOver(0), MoveTo(90, 90)}, Idle, 13, 25},
    {"ReleaseOutsideCanvasEndsAtNextMove", true,
     {PressOn(kCurrentWatermark), MoveTo(15, 25), MoveTo(18, 30), MoveWithButtonUp(90, 90), MoveTo(95, 95)}, Idle,
     13, 25},
    {"LeavingCurrentWatermarkEnds", true,
     {PressOn(kCurrentWatermark), MoveTo(15, 25), LeaveFrom(kCurrentWatermark), MoveTo(90, 90)}, Idle, 10, 20},
    {"LeavingAnotherObjectKeepsDragging", true,
     {PressOn(kCurrentWatermark), MoveTo(15, 25), LeaveFrom(kProductPicture), MoveTo(17, 26)}, Dragging, 12, 21},
    {"PressOnAnotherObjectDoesNothing", true, {PressOn(kProductPicture), MoveTo(15, 25), MoveTo(18, 30)}, Idle, 10, 20},
    {"PressAgainRestartsFromNewPlace", true,
     {PressOn(kCurrentWatermark), MoveTo(15, 25), MoveTo(18, 30), PressOn(kCurrentWatermark), MoveTo(100, 100),
      MoveTo(101, 102)},
     Dragging, 14, 27},
    {"PressOnNothingWithoutWatermarkStartsNoDrag", false, {PressOn(0), MoveTo(15, 25), MoveTo(18, 30)}, Idle, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Editor, DragStateMachine, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

using DragStep = EditorTest;

TEST_F(DragStep, ReplacesWatermarkWithSlidersSettingsAndLetsCanvasRepaintTwice) {
    PutProductPicture(SolidPicture(300, 200, 50, 50, 50));
    controls.opacitySlider.SetPosition(30);
    RecreateWatermark(editor, 10, 20);
    const int32_t pressedId = editor.state.watermarkObjectId;
    controls.sizeSlider.SetPosition(500);  // the slider moved, the template's zoom did not

    OnObjectPressed(editor, pressedId);
    OnPointerMoved(editor, 40, 40, pressedId);
    OnPointerMoved(editor, 50, 45, pressedId);

    EXPECT_EQ(canvas.FindObject(pressedId), nullptr) << "the pressed object is replaced";
    ASSERT_NE(Watermark(), nullptr);
    EXPECT_EQ(Watermark()->transparency, 30);
    EXPECT_EQ(Watermark()->layer, 2);
    EXPECT_EQ(canvas.objects().back().id, editor.state.watermarkObjectId) << "drawn over the picture";
    EXPECT_EQ(canvas.GetObjectWidth(editor.state.watermarkObjectId), 125);
    EXPECT_EQ(controls.pendingMessageRuns, 2);
}

// The whole road through the canvas's own pointer handling, where the ids come from its
// hit rule and hover rule rather than from the test.
class DragThroughCanvas : public EditorTest {
protected:
    DragThroughCanvas() { canvas.SetEventSink(&events); }
    EditorCanvasEvents events{editor};
};

TEST_F(DragThroughCanvas, ReleaseAwayFromMovedWatermarkEndsDrag) {
    PutProductPicture(SolidPicture(400, 300, 50, 50, 50));
    editor.watermarkPicture = SolidPicture(40, 40, 0, 0, 255);
    controls.sizeSlider.SetPosition(1000);
    RecreateWatermark(editor, 10, 10);

    // Small steps, so the pointer stays over the watermark as it follows.
    canvas.HandlePress(20, 20);
    canvas.HandleMove(20, 20, true);
    canvas.HandleMove(25, 22, true);
    canvas.HandleMove(30, 25, true);
    EXPECT_EQ(Watermark()->left, 20);
    EXPECT_EQ(Watermark()->top, 15);

    canvas.HandleRelease(300, 250);  // over the photo, far from the watermark
    EXPECT_EQ(editor.state.isDragging, DragState::Idle);
    canvas.HandleMove(200, 200, false);
    EXPECT_EQ(Watermark()->left, 20);
    EXPECT_EQ(Watermark()->top, 15);
}

TEST_F(DragThroughCanvas, PressOnBareCanvasWithoutWatermarkMakesNoWatermark) {
    PutProductPicture(SolidPicture(100, 100, 50, 50, 50, 255));  // fully transparent: nothing is hit
    canvas.HandlePress(30, 30);
    canvas.HandleMove(30, 30, true);
    canvas.HandleMove(60, 60, true);
    EXPECT_EQ(editor.state.isDragging, DragState::Idle);
    EXPECT_EQ(editor.state.watermarkObjectId, 0);
    EXPECT_EQ(canvas.objects().size(), 1u);
}

}  // namespace
}  // namespace quorvane::testing_support
