/*
 * Checks two helpers for screen-space UI: placing an element over a world point, and telling
 * whether a screen point lies over something that takes input. The alignment tests use
 * WorldOverlay, whose label sits in an off-centre panel, so a result that ignored the parent's
 * offset would miss. The input tests probe single points of a prepared screen.
 */
#include "toolkit/UI/UIUtils.h"

#include "tests/support/MathAssertions.h"
#include "tests/support/TestWorld.h"
#include "tests/toolkit/UI/BlockingScreen.h"
#include "tests/toolkit/UI/WorldOverlay.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using Toolkit::UI::UIUtils;

namespace {

TEST(AlignToWorldPosition, PutsTheElementOverThePointWhateverTheCanvasScale) {
    for (const Vec2 screen : {Vec2{1080, 1920}, Vec2{540, 960}, Vec2{1170, 2532}}) {
        test::TestWorld world;
        test::WorldOverlay ui(world, screen);
        UIUtils::AlignToWorldPosition(test::kWorldPoint, *ui.label);
        EXPECT_NEAR(ui.label->Node().LocalPosition().z, 0, 1e-6f);
        const Vec2 centre = ui.LabelCentre();
        // The centre is expected at the same fraction of every canvas, so the numbers for 1080 by
        // 1920 are rescaled to the actual canvas size. At the reference size x is 0.653962 * 1080,
        // about 706.3.
        EXPECT_NEAR(centre.x, test::kWorldPointOnCanvas.x * ui.canvas->CanvasSize().x / 1080, 0.05f)
            << screen.x;
        EXPECT_NEAR(centre.y, test::kWorldPointOnCanvas.y * ui.canvas->CanvasSize().y / 1920, 0.05f)
            << screen.x;
    }
}

TEST(AlignToWorldPosition, LeavesTheElementInPlaceForAPointNotInFrontOfTheCamera) {
    test::TestWorld world;
    test::WorldOverlay ui(world, {1080, 1920});
    const Vec3 before = ui.label->Node().LocalPosition();
    // The first point lies behind the camera and the second in the camera's own plane, where the
    // depth to divide by is zero.
    for (const Vec3 p : {Vec3{1, 2, -10}, Vec3{3, 0, 0}}) {
        UIUtils::AlignToWorldPosition(p, *ui.label);
        EXPECT_EQ(ui.label->Node().LocalPosition(), before) << p.z;
    }
}

TEST(AlignToWorldPosition, AnObjectIsAlignedByItsWorldPosition) {
    test::TestWorld world;
    test::WorldOverlay ui(world, {1080, 1920});
    SceneObject& crate = world.Create("Crate");
    crate.Node().SetPosition(test::kWorldPoint);
    UIUtils::AlignToWorldObject(crate.Node(), *ui.label);
    const Vec2 centre = ui.LabelCentre();
    EXPECT_NEAR(centre.x, test::kWorldPointOnCanvas.x, 0.05f);
    EXPECT_NEAR(centre.y, test::kWorldPointOnCanvas.y, 0.05f);
}

} // namespace

namespace {

TEST(IsInputBlocked, IsTrueOverAButtonOrABlockerWhateverLiesInFrontAndFalseOverPlainImages) {
    test::TestWorld world;
    test::BlockingScreen screen(world);
    // From x = 620 to x = 670 at the same height the point leaves the button but not the overlay,
    // and the answer turns false: an image in front neither blocks by itself nor hides the button
    // behind it.
    const struct {
        const char* where;
        Vec2 point;
        bool blocked;
    } cases[] = {
        {"the button's label", {540, 960}, true},  {"the button under the overlay", {620, 960}, true},
        {"the overlay alone", {670, 960}, false},  {"the blocker", {540, 1360}, true},
        {"an inactive button", {540, 560}, false}, {"the background alone", {100, 100}, false},
        {"off the screen", {-10, -10}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIUtils::IsInputBlocked(c.point), c.blocked) << c.where;
}

TEST(IsInputBlocked, IsFalseWithoutAnyCanvas) {
    test::TestWorld world;
    EXPECT_FALSE(UIUtils::IsInputBlocked({10, 10}));
}

} // namespace
