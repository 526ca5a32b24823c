// The drag of the watermark as a state machine: press, anchor, steps, and every way a
// drag ends or does not start.

#include <utility>
#include <vector>

#include "editor_fixture.h"
#include "editor/dragging.h"
#include "editor/sizing.h"

namespace quorvane::testing_support {
namespace {

// Symbolic object ids, resolved when the event is sent: the watermark's id changes
// with every drag step.
constexpr int32_t kCurrentWatermark = -1000;
// Both symbolic ids are negative, so they cannot collide with 0, which stands for no object.
constexpr int32_t kProductPicture = -1001;

struct DragEvent {
    enum Kind { Press, Release, Leave, Move } kind;
    int32_t id = 0;        // the object pressed, released over or left
    int32_t x = 0, y = 0;  // where a press or move is
    // The helpers below leave it at -1 except MoveWithButtonUp, which passes 0.
    int32_t pressed = -1;  // the pressed object a release, leave or move reports; 0: the button is up
};

DragEvent PressOn(int32_t id, int32_t x, int32_t y) { return {DragEvent::Press, id, x, y}; }
DragEvent ReleaseOver(int32_t id) { return {DragEvent::Release, id}; }
DragEvent LeaveFrom(int32_t id) { return {DragEvent::Leave, id}; }
DragEvent MoveTo(int32_t x, int32_t y) { return {DragEvent::Move, 0, x, y}; }
// The only way a case can report the button up, as after a release the canvas never passed on.
DragEvent MoveWithButtonUp(int32_t x, int32_t y) { return {DragEvent::Move, 0, x, y, 0}; }

struct DragCase {
    const char* name;
    bool withWatermark;
    std::vector<DragEvent> events;
    DragState expectDragging;
    // Every step is the place at the press plus how far the pointer has gone since the press. A
    // press at (15, 25) then a move to (18, 30) puts the watermark at 10 + 3, 20 + 5 = (13, 25).
    int32_t expectLeft, expectTop;  // where the watermark ends up (started at 10, 20)
};

class DragStateMachine : public EditorTest, public ::testing::WithParamInterface<DragCase> {
protected:
    // Runs before each case's events: a 300 x 200 picture, full size and zoom, and the watermark
    // at (10, 20) only in cases that want one.
    void SetUp() override {
        PutProductPicture(SolidPicture(300, 200, 50, 50, 50));
        controls.sizeSlider.SetPosition(1000);
        objectTemplate.SetZoom(1000);
        if (GetParam().withWatermark) RecreateWatermark(editor, 10, 20);
    }

    int32_t Resolve(int32_t id) const {
        // Read at send time, because each drag step replaces the watermark with a new object and
        // id. An id fixed when the case was written would point at a removed object.
        if (id == kCurrentWatermark) return editor.state.watermarkObjectId;
        if (id == kProductPicture) return editor.state.pictureObjectId;
        return id;
    }

    // As the canvas raises them, through the editor's handlers.
    void Send(const DragEvent& event) {
        switch (event.kind) {
            case DragEvent::Press: events.ObjectPressed(Resolve(event.id), event.x, event.y); break;
            case DragEvent::Release: events.ObjectReleased(Resolve(event.id), event.pressed); break;
            case DragEvent::Leave: events.PointerLeftObject(Resolve(event.id), event.pressed); break;
            case DragEvent::Move: events.PointerMoved(event.x, event.y, event.pressed); break;
        }
    }

    // Routes each event through the same handlers the canvas calls.
    EditorCanvasEvents events{editor};
};

TEST_P(DragStateMachine, EndsInExpectedStateAndPlace) {
    const DragCase& c = GetParam();
    for (const DragEvent& event : c.events) Send(event);
    // The state is checked after the whole sequence, so a case can end a drag and then show that a
    // later move does nothing.
    EXPECT_EQ(editor.state.isDragging, c.expectDragging);
    if (c.withWatermark) {
        ASSERT_NE(Watermark(), nullptr);
        EXPECT_EQ(Watermark()->left, c.expectLeft);
        EXPECT_EQ(Watermark()->top, c.expectTop);
    } else {
        // A case without a watermark must still have none after its events.
        EXPECT_EQ(editor.state.watermarkObjectId, 0) << "no watermark may be made by a drag";
    }
}

using enum DragState;

// In "PressAgainRestartsFromNewPlace", the second press at (100, 100) catches the watermark at
// (13, 25). The move to (101, 102) then adds (1, 2), giving (14, 27); the first press's offset is
// dropped.
const DragCase kDragCases[] = {
    {"IdleMoveDoesNothing", true, {MoveTo(50, 50), MoveTo(60, 70)}, Idle, 10, 20},
    {"PressArmsWithoutMoving", true, {PressOn(kCurrentWatermark, 15, 25)}, Dragging, 10, 20},
    {"FirstMoveAlreadyFollowsPointer", true, {PressOn(kCurrentWatermark, 15, 25), MoveTo(18, 30)}, Dragging, 13,
     25},
    {"QuickFirstMoveFarAwayCarriesIt", true, {PressOn(kCurrentWatermark, 15, 25), MoveTo(250, 180)}, Dragging, 245,
     175},
    {"StepsAreRelativeToThePress", true,
     {PressOn(kCurrentWatermark, 15, 25), MoveTo(18, 30), MoveTo(5, 65)}, Dragging, 0, 60},
    {"ReleaseOverWatermarkEnds", true,
     {PressOn(kCurrentWatermark, 15, 25), MoveTo(18, 30), ReleaseOver(kCurrentWatermark), MoveTo(90, 90)}, Idle, 13,
     25},
    {"ReleaseOverAnotherObjectEnds", true,
     {PressOn(kCurrentWatermark, 15, 25), MoveTo(18, 30), ReleaseOver(kProductPicture), MoveTo(90, 90)}, Idle, 13, 25},
    {"ReleaseOverNothingEnds", true,
     {PressOn(kCurrentWatermark, 15, 25), MoveTo(18, 30), ReleaseOver(0), MoveTo(90, 90)}, Idle, 13, 25},
    {"ReleaseNobodySawEndsAtNextMove", true,
     {PressOn(kCurrentWatermark, 15, 25), MoveTo(18, 30), MoveWithButtonUp(90, 90), MoveTo(95, 95)}, Idle, 13, 25},
    {"LeavingWatermarkKeepsDragging", true,
     {PressOn(kCurrentWatermark, 15, 25), LeaveFrom(kCurrentWatermark), MoveTo(90, 90)}, Dragging, 85, 85},
    {"LeavingAnotherObjectKeepsDragging", true,
     {PressOn(kCurrentWatermark, 15, 25), LeaveFrom(kProductPicture), MoveTo(17, 26)}, Dragging, 12, 21},
    {"PressOnAnotherObjectDoesNothing", true, {PressOn(kProductPicture, 15, 25), MoveTo(18, 30)}, Idle, 10, 20},
    {"PressAgainRestartsFromNewPlace", true,
     {PressOn(kCurrentWatermark, 15, 25), MoveTo(18, 30), PressOn(kCurrentWatermark, 100, 100), MoveTo(101, 102)},
     Dragging, 14, 27},
    {"PressOnNothingWithoutWatermarkStartsNoDrag", false, {PressOn(0, 15, 25), MoveTo(18, 30)}, Idle, 0, 0},
};

// Each case is named after its `name` field, so a failure shows which sequence broke.
INSTANTIATE_TEST_SUITE_P(Editor, DragStateMachine, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

using DragStep = EditorTest;

TEST_F(DragStep, ReplacesWatermarkWithTheMarksSettingsAndLetsCanvasRepaintTwice) {
    PutProductPicture(SolidPicture(300, 200, 50, 50, 50));
    controls.opacitySlider.SetPosition(30);
    OnOpacityChanged(editor);
    RecreateWatermark(editor, 10, 20);
    const int32_t pressedId = editor.state.watermarkObjectId;
    // The new object must be sized from markZoom, so the template is left at a different zoom to
    // tell the two apart.
    editor.state.markZoom = 500;  // the mark's size changed, the template's zoom did not

    OnObjectPressed(editor, pressedId, 40, 40);
    // A move on the pressed id is the step that replaces the object, so the checks below see the
    // replacement.
    OnPointerMoved(editor, 50, 45, pressedId);

    EXPECT_EQ(canvas.FindObject(pressedId), nullptr) << "the pressed object is replaced";
    ASSERT_NE(Watermark(), nullptr);
    // The replacement keeps the opacity slider's 30, sits on layer 2 over the picture's layer 1,
    // and is sized from markZoom.
    EXPECT_EQ(Watermark()->transparency, 30);
    EXPECT_EQ(Watermark()->layer, 2);
    EXPECT_EQ(canvas.objects().back().id, editor.state.watermarkObjectId) << "drawn over the picture";
    EXPECT_EQ(canvas.GetObjectWidth(editor.state.watermarkObjectId), 125);
    // Two runs of pending messages let the canvas repaint twice during the step.
    EXPECT_EQ(controls.pendingMessageRuns, 2);
}

// The whole road through the canvas's own pointer handling, where the ids come from its
// hit rule and hover rule rather than from the test.
class DragThroughCanvas : public EditorTest {
protected:
    // `events` is a member built before this body runs, so its address is valid when handed to the
    // canvas.
    DragThroughCanvas() { canvas.SetEventSink(&events); }
    EditorCanvasEvents events{editor};
};

TEST_F(DragThroughCanvas, QuickDragCarriesWatermarkToTheEdgeAndEndsOnReleaseOutside) {
    PutProductPicture(SolidPicture(400, 300, 50, 50, 50));
    editor.watermarkPicture = SolidPicture(40, 40, 0, 0, 255);
    controls.sizeSlider.SetPosition(1000);
    RecreateWatermark(editor, 10, 10);
    // The lambda reads the watermark afresh on each call, because every step replaces it.
    const auto place = [this] { return std::pair(Watermark()->left, Watermark()->top); };

    canvas.HandlePress(20, 20);
    // The press at (20, 20) is 10 in from the watermark's (10, 10), so the move to (220, 170) puts
    // it at (210, 160), though the pointer is far off it.
    canvas.HandleMove(220, 170, true);  // one jump, far off the watermark
    EXPECT_EQ(place(), std::pair(210, 160));
    canvas.HandleMove(900, -50, true);  // past the right and top edges: held at (399, 0)
    // The held pointer (399, 0) less the press offset of 10 gives (389, -10), so the mark may hang
    // past the top edge.
    EXPECT_EQ(place(), std::pair(389, -10));
    EXPECT_EQ(editor.state.isDragging, DragState::Dragging);

    canvas.HandleRelease(900, -50);
    EXPECT_EQ(editor.state.isDragging, DragState::Idle);
    // The move with the button up comes after the release ended the drag, so the watermark stays
    // where the drag left it.
    canvas.HandleMove(200, 200, false);
    EXPECT_EQ(place(), std::pair(389, -10));
}

TEST_F(DragThroughCanvas, PressOnBareCanvasWithoutWatermarkMakesNoWatermark) {
    // A transparency byte of 255 makes every pixel invisible, so the press hits no object.
    PutProductPicture(SolidPicture(100, 100, 50, 50, 50, 255));  // fully transparent: nothing is hit
    canvas.HandlePress(30, 30);
    canvas.HandleMove(30, 30, true);
    canvas.HandleMove(60, 60, true);
    EXPECT_EQ(editor.state.isDragging, DragState::Idle);
    EXPECT_EQ(editor.state.watermarkObjectId, 0);
    // Only the product picture is on the canvas; no watermark object was created.
    EXPECT_EQ(canvas.objects().size(), 1u);
}

}  // namespace
}  // namespace quorvane::testing_support
