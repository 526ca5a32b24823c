// The tiled pattern: one object per tile over the photo, moved whole by a drag from any
// tile, sized and made transparent together, and back to one mark when switched off.

#include <algorithm>
#include <set>
#include <utility>

#include "editor_fixture.h"
#include "editor/dragging.h"
#include "editor/loading.h"
#include "editor/sizing.h"
#include "editor/tiling.h"
#include "editor/turning.h"

namespace quorvane::testing_support {
namespace {

using Places = std::set<std::pair<int32_t, int32_t>>;

// A 400 x 300 photo and a 40 x 20 opaque mark at (100, 50), tiled 10 pixels apart.
class Tiling : public EditorTest {
protected:
    Tiling() {
        PutProductPicture(SolidPicture(400, 300, 50, 50, 50));
        canvas.SetEventSink(&events);
        controls.sizeSlider.SetPosition(1000);
        objectTemplate.SetZoom(1000);
        editor.state.watermarkLeft = 100;
        editor.state.watermarkTop = 50;
        UseWatermarkPicture(editor, SolidPicture(40, 20, 0, 0, 255));
        OnTilingChanged(editor, true, 10);
    }

    // Every watermark object: the pattern's origin and its tiles.
    std::vector<const CanvasObject*> Marks() const {
        std::vector<const CanvasObject*> marks;
        for (const CanvasObject& object : canvas.objects())
            if (object.id != editor.state.pictureObjectId) marks.push_back(&object);
        return marks;
    }
    Places MarkPlaces() const {
        Places places;
        for (const CanvasObject* mark : Marks()) places.emplace(mark->left, mark->top);
        return places;
    }

    EditorCanvasEvents events{editor};
};

TEST_F(Tiling, CoversThePhotoWithOneObjectPerTileAndEveryOtherRowShifted) {
    const Places places = MarkPlaces();
    EXPECT_EQ(places.size(), Marks().size()) << "no two tiles on one place";
    EXPECT_TRUE(places.contains({100, 50})) << "the origin stays the mark itself";
    EXPECT_EQ(Watermark()->left, 100);
    EXPECT_TRUE(places.contains({150, 50}) && places.contains({50, 50})) << "a step is the mark plus the gap";
    EXPECT_TRUE(places.contains({125, 80}) && places.contains({125, 20})) << "rows above and below shifted by half";
    for (const auto& [x, y] : places) {
        EXPECT_TRUE(x + 40 > 0 && x < 400 && y + 20 > 0 && y < 300) << x << "," << y << " lies off the photo";
    }
    // Each pixel of the photo lies under a tile or in the gap right of or below one: the
    // corners are covered.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{399, 299}, std::pair{5, 295}}) {
        const bool underTile = std::ranges::any_of(places, [&](const auto& p) {
            return x >= p.first && x < p.first + 50 && y >= p.second && y < p.second + 30;
        });
        EXPECT_TRUE(underTile) << x << "," << y;
    }
    for (const CanvasObject* mark : Marks()) {
        EXPECT_EQ(mark->picture, editor.watermarkPicture);
        EXPECT_EQ(mark->layer, 2);
        EXPECT_EQ(mark->transparency, 50);
    }
}

TEST_F(Tiling, DragFromAnyTileMovesEveryTile) {
    const Places before = MarkPlaces();
    const int32_t origin = editor.state.watermarkObjectId;
    ASSERT_NE(canvas.ObjectAt(305, 115), origin);
    ASSERT_TRUE(IsWatermarkObject(editor.state, canvas.ObjectAt(305, 115))) << "a tile far from the origin";

    canvas.HandlePress(305, 115);
    canvas.HandleMove(310, 118, true);
    canvas.HandleMove(322, 121, true);
    canvas.HandleRelease(322, 121);
    EXPECT_EQ(editor.state.isDragging, DragState::Idle);
    EXPECT_EQ(std::pair(Watermark()->left, Watermark()->top), std::pair(117, 56));
    // Every old tile, moved by (17, 6), is still there while it reaches onto the photo,
    // and the pattern fills what the move uncovered at the top and the left.
    const Places after = MarkPlaces();
    for (const auto& [x, y] : before) {
        const int32_t movedX = x + 17, movedY = y + 6;
        if (movedX < 400 && movedY < 300) {
            EXPECT_TRUE(after.contains({movedX, movedY})) << movedX << "," << movedY;
        }
    }
    for (const auto& uncovered : {std::pair{-33, 56}, std::pair{-8, 26}, std::pair{-33, -4}}) {
        EXPECT_TRUE(after.contains(uncovered)) << uncovered.first << "," << uncovered.second;
    }
    EXPECT_NE(canvas.ObjectAt(2, 2), editor.state.pictureObjectId) << "the uncovered corner is tiled";
}

TEST_F(Tiling, SizeAndTransparencyActOnEveryTile) {
    controls.opacitySlider.SetPosition(80);
    OnOpacityChanged(editor);
    controls.sizeSlider.SetPosition(500);
    OnSizeChanged(editor);
    const std::vector<const CanvasObject*> marks = Marks();
    ASSERT_GT(marks.size(), 100u) << "smaller tiles, more of them";
    for (const CanvasObject* mark : marks) {
        EXPECT_EQ(mark->transparency, 80);
        EXPECT_EQ(mark->zoomX, 500);
        EXPECT_EQ(mark->rendered->width(), 20);
    }
    EXPECT_TRUE(MarkPlaces().contains({Watermark()->left + 30, Watermark()->top})) << "half size, same gap";

    controls.opacitySlider.SetPosition(20);
    OnOpacityChanged(editor);
    for (const CanvasObject* mark : Marks()) EXPECT_EQ(mark->transparency, 20);
}

TEST_F(Tiling, SwitchedOffLeavesTheSingleMarkAtThePatternsOrigin) {
    canvas.HandlePress(305, 115);
    canvas.HandleMove(322, 121, true);
    canvas.HandleRelease(322, 121);
    OnTilingChanged(editor, false, 10);
    ASSERT_EQ(Marks().size(), 1u);
    EXPECT_EQ(MarkPlaces(), (Places{{117, 56}}));
    EXPECT_TRUE(editor.state.tileObjectIds.empty());
}

TEST_F(Tiling, FollowsTheAngleTheGapANewPhotoAndANewMark) {
    ASSERT_TRUE(OnMarkAngleChanged(editor, 90));
    for (const CanvasObject* mark : Marks()) EXPECT_EQ(mark->rendered->width(), 20) << "every tile turned";

    OnTilingChanged(editor, true, 0);
    EXPECT_TRUE(MarkPlaces().contains({Watermark()->left + 20, Watermark()->top}));

    const auto photo = WriteBmp("large.bmp", 800, 600);
    LoadPicture(editor, photo.string());
    EXPECT_EQ(Watermark()->rendered->width(), 40) << "the same share of the larger photo";
    EXPECT_NE(canvas.ObjectAt(790, 590), editor.state.pictureObjectId) << "the pattern covers the larger photo";

    UseWatermarkPicture(editor, SolidPicture(60, 60, 1, 2, 3));
    for (const CanvasObject* mark : Marks()) EXPECT_EQ(mark->picture, editor.turnedWatermark);
}

TEST_F(Tiling, AMarkTooSmallForThePatternStandsAlone) {
    // Tiles of 2 x 1 pixels without gaps would ask for tens of thousands of objects.
    OnTilingChanged(editor, true, 0);
    controls.sizeSlider.SetPosition(50);
    OnSizeChanged(editor);
    EXPECT_EQ(Marks().size(), 1u);
    controls.sizeSlider.SetPosition(1000);
    OnSizeChanged(editor);
    EXPECT_GT(Marks().size(), 50u) << "and tiles again once large enough";
}

}  // namespace
}  // namespace quorvane::testing_support
