/*
 * Checks a camera rig that follows a runner and moves its camera further out as the runner's food
 * stack grows. The fixture builds the rig, the camera and the runner, has the runner take items,
 * then empties the stack and keeps the items aside so that tests can set its height directly.
 * Setup or SetFollowTarget gives the rig a target, after which frames must pass for the easing to
 * arrive. Two things are read separately: the rig's position, which is the following, and the
 * camera's local position, which is the zoom.
 */
#include "game/characters/CamController.h"
#include "game/characters/Character.h"
#include "game/characters/Player.h"
#include "game/food/ItemFood.h"
#include "game/food/ItemsCharacter.h"
#include "platform/core/Quat.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "tests/game/food/FoodFixtures.h"
#include "tests/support/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Quat;
using engine::Ref;
using engine::Vec3;

namespace {

constexpr Vec3 kOffset{0, 8, -6}; // 10 from the rig
// kOffset divided by its length: sqrt(64 + 36) = 10, which leaves {0, 0.8, -0.6}.
constexpr Vec3 kDirection{0, 0.8f, -0.6f};
constexpr int kSettleFrames = 300; // five seconds: the smoothing has long arrived

// A camera rig over the player's runner of the food arena, whose stack of its own items is set directly.
class CamControllerTest : public ::testing::Test {
protected:
    CamControllerTest() {
        // Kept inactive while the controller's fields are filled in, so that it starts with its
        // camera known and can take the distance of 10 from the offset.
        rig.SetActive(false);
        engine::SceneObject& camObject = world.Create("Camera", &rig.Node());
        camObject.Node().SetLocalPosition(kOffset);
        camObject.Node().SetLocalRotation(kCamRotation);
        cam = camObject.AddComponent<engine::Camera>();
        controller = rig.AddComponent<CamController>();
        controller->cam = cam;
        controller->camDistMin = 3; // replaced by the camera's offset
        controller->camDistMax = 20;
        controller->camDistStep = 1;
        controller->camPoleSizeAddDist = 0.5f;
        rig.SetActive(true);

        player = runner.character->GetSceneObject().AddComponent<Player>();
        player->character = runner.character;
        // Taken for real, so that the items belong to the runner; the stack is then cut to size.
        world.Frame();
        for (int i = 0; i < 30; ++i)
            runner.items->OnTryTakeItem(arena.Item(runner.body->Node().Position()));
        test::LetFlightsEnd(world);
        food = runner.items->itemsParts;
        Carry(0);
    }

    // Replaces only the stack's list with the first items of food; no pick-up or loss is run. The
    // count must lie between 0 and food.size(), since the iterator range is not checked.
    void Carry(int count) { runner.items->itemsParts.assign(food.begin(), food.begin() + count); }

    void Settle() { world.Frames(kSettleFrames); }
    // Measured in the rig's local space, so following a target does not change it.
    float CamDistance() const { return cam->Node().LocalPosition().Magnitude(); }

    const Quat kCamRotation = Quat::Euler(53, 0, 0);
    // Members are built in the order they are declared: the arena needs the world and the runner
    // needs the arena, so these lines cannot be swapped.
    test::TestWorld world;
    test::FoodArena arena{world};
    test::TestRunner runner = arena.Runner("Runner", 0, {3, 0, 4}, nullptr, true);
    engine::SceneObject& rig = world.Create("Rig");
    Ref<engine::Camera> cam;
    Ref<CamController> controller;
    Ref<Player> player;
    std::vector<Ref<ItemFood>> food;
};

TEST_F(CamControllerTest, TheCamerasOffsetGivesTheDirectionAndTheEmptyStacksDistance) {
    EXPECT_FLOAT_EQ(controller->camDistMin, 10);
    EXPECT_TRUE(engine::Near(controller->initCamDir, kDirection));
}

TEST_F(CamControllerTest, SetupSnapsTheRigOntoTheRunner) {
    // Set beforehand so that the last check can see Setup clear it. No frame runs after Setup, so
    // the rig's jump is the work of that call alone.
    controller->isDistOverriden = true;
    controller->Setup(player);
    EXPECT_TRUE(engine::Near(rig.Node().Position(), runner.character->mover->Node().Position()));
    EXPECT_EQ(controller->followTarget, runner.character->mover);
    EXPECT_FALSE(controller->isDistOverriden);
}

TEST_F(CamControllerTest, TheCameraBacksAwayHalfAUnitPerLandedItemWithinItsBounds) {
    controller->Setup(player);
    // Eight items give 10 + 8 * 0.5 = 14. Thirty would give 25, which camDistMax holds at 20. The
    // counts then go down again, so the camera must also come back in.
    const struct {
        int items;
        float distance;
    } cases[] = {{0, 10}, {8, 14}, {30, 20}, {8, 14}, {0, 10}};
    for (const auto& c : cases) {
        Carry(c.items);
        Settle();
        EXPECT_NEAR(CamDistance(), c.distance, 1e-3f) << c.items << " items";
        EXPECT_TRUE(engine::Near(cam->Node().LocalPosition(), kDirection * c.distance, 1e-3f)) << c.items;
    }
}

TEST_F(CamControllerTest, ItemsStillFlyingToTheStackDoNotCount) {
    controller->Setup(player);
    runner.items->OnTryTakeItem(arena.Item(runner.body->Node().Position()));
    // One frame is too short for the item to land, so it is not counted yet. Once it lies on the
    // stack the distance becomes 10 + 0.5 = 10.5.
    world.Frame();
    EXPECT_FLOAT_EQ(controller->currentPfCount, 0);
    Settle();
    EXPECT_FLOAT_EQ(controller->currentPfCount, 1);
    EXPECT_NEAR(CamDistance(), 10.5f, 1e-3f);
}

TEST_F(CamControllerTest, TheRigEasesAfterItsTargetAndNothingEverTurns) {
    controller->Setup(player);
    runner.controller->requestVelocity = {6, 0, 0};
    world.Frames(30);
    // Read while the runner is still moving; a rig that merely copied the position would be level
    // with it.
    const Vec3 target = runner.character->mover->Node().Position();
    EXPECT_LT(rig.Node().Position().x, target.x) << "eased, behind the runner";
    runner.controller->requestVelocity = {};
    Settle();
    EXPECT_TRUE(engine::Near(rig.Node().Position(), runner.character->mover->Node().Position(), 1e-3f));
    EXPECT_EQ(rig.Node().Rotation(), Quat::Identity());
    EXPECT_EQ(cam->Node().LocalRotation(), kCamRotation);
}

TEST_F(CamControllerTest, AnOverridingTargetIsFollowedAtItsOwnDistanceEasedFromTheLastOne) {
    controller->Setup(player);
    Carry(8);
    Settle();
    engine::SceneObject& spot = world.Create("EndSpot");
    spot.Node().SetPosition({-20, 0, 30});
    // 25 is beyond camDistMax and the eight items alone would give 14, so arriving there shows
    // that neither the bound nor the stack applies to an override.
    controller->SetFollowTarget(spot, 25);
    world.Frame();
    // The way from the runner at x = 3 to the spot at -20 is 23 units long, and a single frame
    // must leave more than one of them.
    EXPECT_GT(rig.Node().Position().x, -19.0f) << "no cut to the new target";
    Settle();
    EXPECT_TRUE(engine::Near(rig.Node().Position(), spot.Node().Position(), 1e-3f));
    EXPECT_NEAR(CamDistance(), 25, 1e-3f) << "whatever the stack";
}

TEST_F(CamControllerTest, WithoutATargetTheCameraStaysPut) {
    // Setup is not called here. With a target, these eight items would move the camera from 10 out
    // to 14.
    Carry(8);
    Settle();
    EXPECT_TRUE(engine::Near(rig.Node().Position(), Vec3::Zero()));
    EXPECT_TRUE(engine::Near(cam->Node().LocalPosition(), kOffset));
}

TEST_F(CamControllerTest, ADestroyedTargetStopsTheCameraWhereItIs) {
    controller->Setup(player);
    Carry(8);
    runner.controller->requestVelocity = {6, 0, 0};
    // Ten frames instead of a full settle, so that the rig and the zoom are meant to be still on
    // their way when the target goes.
    world.Frames(10);
    engine::Scene::Destroy(runner.character->GetSceneObject());
    world.Frame();
    const Vec3 rigAt = rig.Node().Position();
    const Vec3 camAt = cam->Node().LocalPosition();
    Settle();
    EXPECT_TRUE(engine::Near(rig.Node().Position(), rigAt));
    EXPECT_TRUE(engine::Near(cam->Node().LocalPosition(), camAt)) << "the zoom stops too";
    EXPECT_TRUE(world.log().Texts(engine::LogLevel::Exception).empty());
}

} // namespace
