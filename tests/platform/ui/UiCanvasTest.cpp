/*
 * Checks how a canvas turns the window size into a scale factor, a canvas size and a node
 * transform, and in what order canvases are listed. Canvas units are screen pixels divided by the
 * scale, so a 540 x 960 window at scale 0.5 still measures 1080 x 1920. The window size can be set
 * on one canvas or on all of them, and the latter also applies to canvases created afterwards.
 */
#include "platform/ui/UiCanvas.h"

#include "platform/ui/UiRect.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The window size is shared by every canvas: each test starts from and restores the reference size.
class UiCanvasTest : public ::testing::Test {
protected:
    void SetUp() override { UiCanvas::SetAllScreenSizes(1080, 1920); }
    void TearDown() override { UiCanvas::SetAllScreenSizes(1080, 1920); }

    test::TestWorld world;
};

} // namespace

// For 1170 x 2532 the width ratio is 1170 / 1080 = 1.08333 and the height ratio 2532 / 1920 =
// 1.31875. Match 0 takes the first and match 1 the second; Expand takes the smaller and Shrink the
// larger. Match 0.5 gives the geometric mean, 1.19526, not the average 1.20104; likewise ratios 2
// and 1 give 1.41421.
TEST_F(UiCanvasTest, ScalesTheReferenceResolutionToTheScreen) {
    const Ref<UiCanvas> canvas = world.CreateWith<UiCanvas>("Canvas");
    const struct {
        Vec2 screen;
        ScreenMatchMode mode;
        float match;
        float scale;
    } cases[] = {
        {{540, 960}, ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f},
        {{1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0, 1},
        {{1170, 2532}, ScreenMatchMode::MatchWidthOrHeight, 0, 1.08333f},
        {{1170, 2532}, ScreenMatchMode::MatchWidthOrHeight, 1, 1.31875f},
        {{1170, 2532}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.19526f},
        {{1170, 2532}, ScreenMatchMode::Expand, 0, 1.08333f},
        {{1170, 2532}, ScreenMatchMode::Shrink, 0, 1.31875f},
        {{2160, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.41421f},
    };
    for (const auto& c : cases) {
        // One canvas serves all the cases, so mode, match and size are all set again each time.
        canvas->screenMatchMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        canvas->SetScreenSize(c.screen.x, c.screen.y);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f)
            << c.screen.x << " x " << c.screen.y << " match " << c.match;
        EXPECT_NEAR(canvas->CanvasSize().x, c.screen.x / c.scale, 0.1f);
    }
}

TEST_F(UiCanvasTest, GivesItsRectTheCanvasSizeAndPutsItsNodeOnTheScreenCentre) {
    const Ref<UiCanvas> canvas = world.CreateWith<UiCanvas>("Canvas");
    canvas->SetScreenSize(540, 960);
    const Ref<UiRect> rect = canvas->CanvasRect();
    ASSERT_TRUE(rect.alive());
    EXPECT_EQ(rect, canvas->GetComponent<UiRect>());
    EXPECT_EQ(rect->sizeDelta, (Vec2{1080, 1920}));
    EXPECT_EQ(rect->GetWorldRect(), (Rect{{0, 0}, {1080, 1920}}));
    // The node lives in screen pixels, at half of 540 x 960, while the rect above is in canvas
    // units with its origin at the lower-left corner.
    EXPECT_EQ(canvas->Node().Position(), (Vec3{270, 480, 0}));
    EXPECT_EQ(canvas->Node().LocalScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    // Dividing by the scale converts pixels to canvas units: 270 / 0.5 = 540 and 480 / 0.5 = 960.
    EXPECT_EQ(canvas->ScreenToCanvasPoint({270, 480}), (Vec2{540, 960}));
}

TEST_F(UiCanvasTest, TakesTheWindowSizeNowAndWhenCreatedLater) {
    const Ref<UiCanvas> early = world.CreateWith<UiCanvas>("Early");
    EXPECT_FLOAT_EQ(early->ScaleFactor(), 1);
    UiCanvas::SetAllScreenSizes(540, 960);
    const Ref<UiCanvas> late = world.CreateWith<UiCanvas>("Late");
    EXPECT_FLOAT_EQ(early->ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(late->ScaleFactor(), 0.5f);
    EXPECT_EQ(late->ScreenSize(), (Vec2{540, 960}));
}

TEST_F(UiCanvasTest, ListsEnabledCanvasesInDrawOrder) {
    const Ref<UiCanvas> hud = world.CreateWith<UiCanvas>("Hud");
    const Ref<UiCanvas> popup = world.CreateWith<UiCanvas>("Popup");
    const Ref<UiCanvas> back = world.CreateWith<UiCanvas>("Back");
    // The lower order moves the canvas created last to the front of the list; the other two have
    // equal orders and stay in order of creation.
    back->sortingOrder = -1;
    EXPECT_EQ(UiCanvas::Canvases(), (std::vector<Ref<UiCanvas>>{back, hud, popup}));
    popup->SetEnabled(false);
    EXPECT_EQ(UiCanvas::Canvases(), (std::vector<Ref<UiCanvas>>{back, hud}));
}
