/*
 * Tests for the composition canvas: creating objects, the order they are drawn in, zoomed sizes,
 * the zoom cache, transparency, partial rendering and the change reports sent to a repaint sink.
 * Each test goes through the CanvasTest fixture, whose canvas has a black background and a 22 x 22
 * outer size. Objects are made by loading a shared ObjectTemplate and calling CreateObject.
 * Results are read back from objects(), FindObject, the size getters, or one-pixel renders through
 * RenderRegion.
 */
#include "canvas/composition_canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "test_pictures.h"

namespace quorvane {
namespace {

using namespace testing_pictures;

// The fixture owns one canvas and one template; Create overwrites the template's picture, layer
// and zoom on each call, so the template's other settings carry over from earlier calls.
class CanvasTest : public testing::Test {
protected:
    CanvasTest() : canvas(0x00000000) {
        canvas.SetWidth(22);  // drawing area 20 x 20
        canvas.SetHeight(22);
    }

    // Always creates a visible object, and returns whatever id CreateObject hands out, so tests
    // can compare it with the ids they expect.
    int32_t Create(SharedPicture picture, int32_t layer, int32_t left = 0, int32_t top = 0, int32_t zoom = 1000) {
        objectTemplate.SetPicture(std::move(picture));
        objectTemplate.SetLayer(layer);
        objectTemplate.SetZoom(zoom);
        return canvas.CreateObject(objectTemplate, left, top, true);
    }

    // Lists ids in the order of canvas.objects(), which the tests treat as bottom-to-top drawing
    // order.
    std::vector<int32_t> DrawingOrder() const {
        std::vector<int32_t> ids;
        for (const CanvasObject& object : canvas.objects()) ids.push_back(object.id);
        return ids;
    }

    // Renders a single canvas pixel into a 4-byte buffer whose row stride is 4, giving the blue,
    // green, red and fourth bytes in that order.
    std::array<uint8_t, 4> PixelAt(int32_t x, int32_t y) const {
        std::array<uint8_t, 4> pixel{};
        canvas.RenderRegion({x, y, 1, 1}, pixel.data(), 4, 255);
        return pixel;
    }
    uint8_t BlueAt(int32_t x, int32_t y) const { return PixelAt(x, y)[0]; }

    CompositionCanvas canvas;
    ObjectTemplate objectTemplate;
};

// Removing id 2 does not free it for reuse, so the next object gets 3.
TEST_F(CanvasTest, IdsCountFromOneAndAreNeverReused) {
    SharedPicture dot = SolidPicture(1, 1, {1, 1, 1, 0});
    EXPECT_EQ(Create(dot, 0), 1);
    EXPECT_EQ(Create(dot, 0), 2);
    canvas.RemoveObject(2);
    EXPECT_EQ(Create(dot, 0), 3);
    EXPECT_EQ(Create(nullptr, 0), 4);  // no picture still makes an object
    EXPECT_EQ(DrawingOrder(), (std::vector<int32_t>{1, 3, 4}));
}

// Ids 1 to 5 get layers 1, 2, 1, 0, 2; sorting by layer and keeping creation order within a layer
// gives 4 | 1, 3 | 2, 5.
TEST_F(CanvasTest, DrawingOrderFollowsLayersThenArrival) {
    SharedPicture dot = SolidPicture(1, 1, {1, 1, 1, 0});
    for (int32_t layer : {1, 2, 1, 0, 2}) Create(dot, layer);
    EXPECT_EQ(DrawingOrder(), (std::vector<int32_t>{4, 1, 3, 2, 5}));

    // Giving an object its current layer must not move it, even though moving it would also leave
    // the layers sorted.
    canvas.SetObjectLayer(1, 1);  // same layer: stays below 3
    EXPECT_EQ(DrawingOrder(), (std::vector<int32_t>{4, 1, 3, 2, 5}));
    canvas.SetObjectLayer(1, 2);  // after every object of layer <= 2
    EXPECT_EQ(DrawingOrder(), (std::vector<int32_t>{4, 3, 2, 5, 1}));
    canvas.SetObjectLayer(5, 0);
    EXPECT_EQ(DrawingOrder(), (std::vector<int32_t>{4, 5, 3, 2, 1}));
    canvas.SetObjectLayer(4, -3);
    EXPECT_EQ(DrawingOrder(), (std::vector<int32_t>{4, 5, 3, 2, 1}));
    EXPECT_EQ(canvas.FindObject(4)->layer, -3);
}

// All three 2 x 2 squares cover pixel (1, 1), so its blue byte shows which one is on top.
TEST_F(CanvasTest, LaterObjectOfALayerIsDrawnOnTop) {
    int32_t first = Create(SolidPicture(2, 2, {10, 0, 0, 0}), 1);
    Create(SolidPicture(2, 2, {20, 0, 0, 0}), 1);
    Create(SolidPicture(2, 2, {30, 0, 0, 0}), 0);  // lower layer, created last: underneath
    EXPECT_EQ(BlueAt(1, 1), 20);
    canvas.SetObjectLayer(first, 1);
    EXPECT_EQ(BlueAt(1, 1), 20);
    canvas.SetObjectLayer(first, 2);
    EXPECT_EQ(BlueAt(1, 1), 10);
}

// Side = 250 * zoom / 1000, rounded half up: zoom 2 gives 0.5 and rounds to 1, zoom 1002 gives
// 250.5 and rounds to 251, and zoom 3 gives 0.75 and rounds to 1. Once a side rounds to 0, no
// rendered picture is kept.
TEST_F(CanvasTest, ZoomedSizesRoundLikeMulDiv) {
    struct Case {
        int32_t templateZoom;
        int32_t expectedSide;
    } cases[] = {{1000, 250}, {2, 1}, {1, 0}, {0, 0}, {500, 125}, {1002, 251}, {3, 1}};
    SharedPicture picture = SolidPicture(250, 250, {1, 2, 3, 0});
    for (const Case& c : cases) {
        int32_t id = Create(picture, 0, 0, 0, c.templateZoom);
        EXPECT_EQ(canvas.GetObjectWidth(id), c.expectedSide) << c.templateZoom;
        EXPECT_EQ(canvas.GetObjectHeight(id), c.expectedSide) << c.templateZoom;
        EXPECT_EQ(canvas.FindObject(id)->rendered == nullptr, c.expectedSide == 0);
    }
}

// A 250 x 100 picture at zoom 500 becomes 125 x 50, and the same rendered pointer is then used to
// show that later calls did nothing.
TEST_F(CanvasTest, SetObjectZoomIgnoresNonPositiveAndUnchangedValues) {
    int32_t id = Create(SolidPicture(250, 100, {1, 2, 3, 0}), 0);
    canvas.SetObjectZoom(id, 500);  // both directions
    EXPECT_EQ(canvas.GetObjectWidth(id), 125);
    EXPECT_EQ(canvas.GetObjectHeight(id), 50);
    const SharedPicture rendered = canvas.FindObject(id)->rendered;

    // Each pair has a non-positive part or repeats the current 500, so none of them re-renders or
    // changes zoomX.
    for (auto [zx, zy] : {std::pair{0, 200}, {200, 0}, {-5, 200}, {500, 500}}) canvas.SetObjectZoom(id, zx, zy);
    EXPECT_EQ(canvas.FindObject(id)->rendered, rendered);
    EXPECT_EQ(canvas.FindObject(id)->zoomX, 500);

    canvas.SetObjectZoom(id, 2000, 10);
    EXPECT_EQ(canvas.GetObjectWidth(id), 500);
    EXPECT_EQ(canvas.GetObjectHeight(id), 1);
    canvas.SetObjectZoom(id, 1);  // 250 -> 0.25 rounds to nothing
    EXPECT_EQ(canvas.GetObjectWidth(id), 0);
    EXPECT_EQ(canvas.GetObjectHeight(id), 0);
}

// 100 * 400000 / 1000 is 40000 pixels a side; the requested zoom is still stored, but the object
// gets width 0 and no picture.
TEST_F(CanvasTest, AZoomBeyondThePictureLimitsGivesNoPictureInsteadOfGigabytes) {
    int32_t id = Create(SolidPicture(100, 100, {1, 2, 3, 0}), 0);
    canvas.SetObjectZoom(id, 400000);  // 40000 pixels a side
    EXPECT_EQ(canvas.GetObjectWidth(id), 0);
    EXPECT_EQ(canvas.FindObject(id)->zoomX, 400000);
}

// At zoom 1000 the object's rendered picture is the source pointer itself, not a resampled copy.
TEST_F(CanvasTest, PicturesAreSharedNotCopied) {
    SharedPicture picture = SolidPicture(40, 30, {1, 2, 3, 0});
    int32_t unzoomed = Create(picture, 0);
    EXPECT_EQ(canvas.FindObject(unzoomed)->rendered, picture);
    EXPECT_EQ(canvas.FindObject(unzoomed)->picture, picture);

    // Re-creating at the same zoom, as a drag step does, reuses the resampled picture.
    int32_t zoomed = Create(picture, 0, 0, 0, 500);
    const Picture* first = canvas.FindObject(zoomed)->rendered.get();
    canvas.RemoveObject(zoomed);
    int32_t again = Create(picture, 0, 5, 5, 500);
    EXPECT_EQ(canvas.FindObject(again)->rendered.get(), first);
}

// Weak pointers are used so that the test checks lifetimes without keeping either picture alive
// itself.
TEST_F(CanvasTest, TheZoomCacheKeepsNothingWhoseSourceIsGone) {
    std::weak_ptr<const Picture> source, zoomed;
    {
        SharedPicture picture = SolidPicture(40, 30, {1, 2, 3, 0});
        int32_t id = Create(picture, 0, 0, 0, 500);
        source = picture;
        zoomed = canvas.FindObject(id)->rendered;
        canvas.RemoveObject(id);
        objectTemplate.SetPicture(nullptr);
    }
    // Once the object is removed and the template's reference is cleared, nothing is left holding
    // the source picture, so the zoom cache can only hold its entries weakly.
    EXPECT_TRUE(source.expired());
    Create(SolidPicture(8, 8, {1, 2, 3, 0}), 0, 0, 0, 500);  // any later zoom tidies up
    EXPECT_TRUE(zoomed.expired());
}

// Id 0, a negative id, and the next id not yet handed out must all be ignored by every setter, and
// every getter must return 0 for them.
TEST_F(CanvasTest, UnknownIdsChangeNothing) {
    int32_t id = Create(SolidPicture(3, 3, {1, 2, 3, 0}), 1, 4, 5);
    const std::vector<CanvasObject> before = canvas.objects();
    for (int32_t unknown : {0, -1, id + 1}) {
        canvas.RemoveObject(unknown);
        canvas.SetObjectTransparency(unknown, 50);
        canvas.SetObjectLayer(unknown, 7);
        canvas.SetObjectZoom(unknown, 500);
        EXPECT_EQ(canvas.GetObjectLeft(unknown), 0);
        EXPECT_EQ(canvas.GetObjectTop(unknown), 0);
        EXPECT_EQ(canvas.GetObjectWidth(unknown), 0);
        EXPECT_EQ(canvas.GetObjectHeight(unknown), 0);
        EXPECT_EQ(canvas.FindObject(unknown), nullptr);
    }
    ASSERT_EQ(canvas.objects().size(), 1u);
    const CanvasObject& after = canvas.objects()[0];
    EXPECT_EQ(after.layer, before[0].layer);
    EXPECT_EQ(after.transparency, before[0].transparency);
    EXPECT_EQ(after.rendered, before[0].rendered);
    EXPECT_EQ(canvas.GetObjectLeft(id), 4);
    EXPECT_EQ(canvas.GetObjectTop(id), 5);
}

// The template clamps transparency to 0..100 and a negative zoom to 0, while the canvas setter
// stores the value as given.
TEST_F(CanvasTest, TransparencyIsStoredUnclampedAndTheTemplateClamps) {
    objectTemplate.SetTransparency(150);
    EXPECT_EQ(objectTemplate.transparency(), 100);
    objectTemplate.SetTransparency(-3);
    EXPECT_EQ(objectTemplate.transparency(), 0);
    objectTemplate.SetZoom(-3);
    EXPECT_EQ(objectTemplate.zoom(), 0);

    // The pixel has blue 200 and its own t of 100, drawn over a black background, so its blue byte
    // shows how far the object's percent pushed it.
    int32_t id = Create(SolidPicture(1, 1, {200, 200, 200, 100}), 0);
    canvas.SetObjectTransparency(id, -50);
    EXPECT_EQ(canvas.FindObject(id)->transparency, -50);
    EXPECT_EQ(BlueAt(0, 0), 200);  // T = -128 outweighs the pixel's own t = 100
    canvas.SetObjectTransparency(id, 150);
    EXPECT_EQ(canvas.FindObject(id)->transparency, 150);
    EXPECT_EQ(BlueAt(0, 0), 0);
}

// Rendering any sub-rectangle must give exactly the bytes of the same rectangle in a full render.
TEST_F(CanvasTest, RenderingAPartGivesThatPartOfTheWhole) {
    canvas.SetWidth(14);
    canvas.SetHeight(11);  // drawing area 12 x 9
    std::shared_ptr<Picture> gradient = Picture::Allocate(9, 7);
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 9; ++x) {
            uint8_t* p = gradient->row(y) + x * 4;
            p[0] = uint8_t(x * 20), p[1] = uint8_t(y * 30), p[2] = uint8_t(x + y), p[3] = uint8_t((x * y) % 3 * 100);
        }
    // The objects are placed so that one hangs off the top-left corner, two overlap at 40%
    // transparency, and the gradient's varying fourth byte brings per-pixel transparency into
    // play.
    Create(gradient, 0, -3, -2);
    Create(gradient, 1, 6, 4);
    canvas.SetObjectTransparency(Create(gradient, 1, 2, 1), 40);
    Create(gradient, 1, 20, 0);  // outside: never drawn

    std::vector<uint8_t> whole(12 * 9 * 4);
    // A region far larger than the canvas is clipped to the 12 x 9 drawing area, and that clipped
    // rectangle is what the call returns.
    EXPECT_EQ(canvas.RenderRegion({-5, -5, 100, 100}, whole.data(), 12 * 4, 255), (CanvasRect{0, 0, 12, 9}));
    // The last part starts left of the drawing area and runs below it, so both its position and
    // its size get clipped.
    for (CanvasRect part : {CanvasRect{0, 0, 12, 9}, {3, 2, 4, 5}, {7, 5, 5, 4}, {11, 8, 1, 1}, {-2, 6, 5, 9}}) {
        CanvasRect clipped = part.Intersect(canvas.drawingArea());
        std::vector<uint8_t> rendered(size_t(clipped.width) * clipped.height * 4);
        EXPECT_EQ(canvas.RenderRegion(part, rendered.data(), clipped.width * 4, 255), clipped);
        // Part rows are packed at clipped.width * 4 bytes, while whole rows are 48 bytes (12 * 4),
        // so each byte of the part maps to byte (clipped.y + y) * 48 + clipped.x * 4 + x of the
        // whole.
        for (int32_t y = 0; y < clipped.height; ++y)
            for (int32_t x = 0; x < clipped.width * 4; ++x)
                ASSERT_EQ(rendered[y * clipped.width * 4 + x], whole[(clipped.y + y) * 48 + clipped.x * 4 + x])
                    << "part at " << part.x << "," << part.y << " row " << y << " byte " << x;
    }
}

// What the screen side is told to draw again.
class RepaintLog : public CanvasRepaintSink {
public:
    void CanvasAreaChanged(const CanvasRect& area) override { areas.push_back(area); }
    void CanvasGeometryChanged() override { ++geometryChanges; }
    std::vector<CanvasRect> areas;
    int geometryChanges = 0;
};

// All six reported areas start at (3, 4): first the full 10 x 8, then 5 x 4 once zoom 500 halves
// both sides. Repeated values, the hidden object and the second removal add nothing.
TEST_F(CanvasTest, ReportsTheAreasThatChange) {
    RepaintLog log;
    canvas.SetRepaintSink(&log);
    int32_t id = Create(SolidPicture(10, 8, {1, 2, 3, 0}), 1, 3, 4);
    objectTemplate.SetLayer(0);
    int32_t hidden = canvas.CreateObject(objectTemplate, 0, 0, false);
    canvas.SetObjectTransparency(id, 30);
    canvas.SetObjectTransparency(id, 30);
    canvas.SetObjectLayer(id, 1);
    canvas.SetObjectLayer(id, 2);
    canvas.SetObjectZoom(id, 500);
    canvas.SetObjectZoom(id, 500);
    canvas.SetObjectTransparency(hidden, 50);
    canvas.RemoveObject(hidden);
    canvas.RemoveObject(id);
    canvas.RemoveObject(id);
    EXPECT_EQ(log.areas, (std::vector<CanvasRect>{{3, 4, 10, 8}, {3, 4, 10, 8}, {3, 4, 10, 8}, {3, 4, 10, 8},
                                                  {3, 4, 5, 4}, {3, 4, 5, 4}}));

    canvas.SetLeft(3);
    canvas.SetTop(40);
    canvas.SetWidth(22);  // unchanged
    canvas.SetHeight(30);
    // Only SetWidth(22) leaves the size unchanged, so three of the four calls count as geometry
    // changes.
    EXPECT_EQ(log.geometryChanges, 3);
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

// Five 2 x 2 dots at x = 0, 3, 6, 9, 12 take layers 0, 1, 0, 1, 0, and a hidden dot at (9, 9) is
// added on layer 0.
TEST_F(CanvasTest, RemovesManyObjectsAtOnceInAnyOrderAndReportsEachShownArea) {
    RepaintLog log;
    SharedPicture dot = SolidPicture(2, 2, {1, 2, 3, 0});
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < 5; ++i) ids.push_back(Create(dot, i % 2, i * 3, 1));
    objectTemplate.SetLayer(0);
    const int32_t hidden = canvas.CreateObject(objectTemplate, 9, 9, false);
    // The sink is attached only after all objects are created, so the log holds nothing but the
    // removal reports.
    canvas.SetRepaintSink(&log);

    // The list mixes a duplicate (ids[3] twice), id 0, an unknown 999 and a hidden object, and it
    // is not in drawing order. The reports still come back in drawing order: ids[0] at (0, 1),
    // then ids[3] at (9, 1).
    const std::vector<int32_t> removed{ids[3], hidden, 0, ids[0], ids[3], 999};
    canvas.RemoveObjects(removed);
    EXPECT_EQ(DrawingOrder(), (std::vector<int32_t>{ids[2], ids[4], ids[1]}));
    // In drawing order, once each; the hidden object showed nothing.
    EXPECT_EQ(log.areas, (std::vector<CanvasRect>{{0, 1, 2, 2}, {9, 1, 2, 2}}));
}

}  // namespace
}  // namespace quorvane
