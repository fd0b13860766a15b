/*
 * Checks that a label is placed over a world point, given either as a fixed position or as a
 * target object. Both components align on their first frame and follow later moves only with
 * keepAligned set. Over does the comparison by projecting the point through the overlay's camera,
 * and each mode runs in a fresh world.
 */
#include "toolkit/UI/UIAlignToWorldPosition.h"
#include "toolkit/UI/UIAlignToWorldTarget.h"

#include "tests/support/TestWorld.h"
#include "tests/toolkit/UI/WorldOverlay.h"

#include <gtest/gtest.h>

using namespace engine;
using Toolkit::UI::UIAlignToWorldPosition;
using Toolkit::UI::UIAlignToWorldTarget;

namespace {

// Whether the label's centre lies over the world point (1, 2, 10) or over (1, 2, 10) + (0, 1, 0).
constexpr Vec3 kRaised{1, 3, 10};

// Viewport coordinates run from 0 to 1 across the screen, so they are scaled by the 1080 x 1920
// window: a viewport x of 0.5 becomes 540. The tolerance absorbs float rounding.
bool Over(const test::WorldOverlay& ui, Vec3 p) {
    const Vec3 v = ui.camera->WorldToViewportPoint(p);
    const Vec2 c = ui.LabelCentre();
    return std::abs(c.x - v.x * 1080) < 0.05f && std::abs(c.y - v.y * 1920) < 0.05f;
}

TEST(UIAlignToWorldPosition, AlignsOnItsFirstFrameThenEveryFrameOnlyWhenKeptAligned) {
    for (const bool keepAligned : {true, false}) {
        test::TestWorld world;
        test::WorldOverlay ui(world, {1080, 1920});
        const Ref<UIAlignToWorldPosition> align =
            ui.label->GetSceneObject().AddComponent<UIAlignToWorldPosition>();
        align->targetPosition = test::kWorldPoint;
        align->keepAligned = keepAligned;
        world.Frame();
        EXPECT_TRUE(Over(ui, test::kWorldPoint)) << keepAligned;
        align->targetPosition = kRaised;
        world.Frame();
        // The point moved after the first alignment, so the label is over it only if this frame
        // aligned again. The expected result is therefore the flag itself.
        EXPECT_EQ(Over(ui, kRaised), keepAligned) << keepAligned;
        // Takes effect without a frame, and also when keepAligned is off.
        align->AlignNow();
        EXPECT_TRUE(Over(ui, kRaised)) << keepAligned;
    }
}

TEST(UIAlignToWorldTarget, FollowsItsTargetEveryFrameOnlyWhenKeptAligned) {
    for (const bool keepAligned : {true, false}) {
        test::TestWorld world;
        test::WorldOverlay ui(world, {1080, 1920});
        SceneObject& runner = world.Create("Runner");
        runner.Node().SetPosition(test::kWorldPoint);
        const Ref<UIAlignToWorldTarget> align =
            ui.label->GetSceneObject().AddComponent<UIAlignToWorldTarget>();
        align->target = Ref<SceneObject>(runner);
        align->keepAligned = keepAligned;
        world.Frame();
        EXPECT_TRUE(Over(ui, test::kWorldPoint)) << keepAligned;
        runner.Node().SetPosition(kRaised);
        world.Frame();
        EXPECT_EQ(Over(ui, kRaised), keepAligned) << keepAligned;
    }
}

TEST(UIAlignToWorldTarget, WithoutATargetStaysWhereItIs) {
    test::TestWorld world;
    test::WorldOverlay ui(world, {1080, 1920});
    const Vec2 before = ui.LabelCentre();
    // With keepAligned on and no target, both frames reach the aligning step with nothing to
    // follow.
    ui.label->GetSceneObject().AddComponent<UIAlignToWorldTarget>()->keepAligned = true;
    world.Frames(2);
    EXPECT_EQ(ui.LabelCentre(), before);
}

} // namespace
