// What the player feels of the level's moments on the real content: a squash on pick-up, a camera
// shake on the player's bumps only, and confetti over the player's winning princess.

#include "game/characters/AI.h"
#include "game/flow/GameEvents.h"
#include "game/princess/Princess.h"
#include "platform/core/Quat.h"
#include "platform/render/Camera.h"
#include "tests/scenario/ScenarioSteps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Ref;

// The largest turn of the camera away from its authored rotation over the next frames, in degrees.
float LargestCameraTurn(test::Scenario& s, int frames) {
    const Ref<engine::Camera> camera = engine::Camera::Main();
    // The rest pose is read anew at each call, so the camera has to be still when a measurement
    // begins.
    const engine::Quat rest = camera->Node().LocalRotation();
    float largest = 0;
    for (int i = 0; i < frames; ++i) {
        s.Frames(1);
        // The peak is kept because a shake swings back through its rest pose, and a single late
        // reading could miss it.
        largest = std::max(largest, engine::Quat::Angle(rest, camera->Node().LocalRotation()));
    }
    return largest;
}

} // namespace

TEST(GameFeedbackScenario, TheCameraShakesOnABumpInvolvingThePlayerOnly) {
    test::Scenario s;
    steps::StartWithStillAIs(s, 0);
    Character& me = steps::PlayerRunner(s);
    const Ref<Character> rival = s.core().AllAIs.front()->character;
    GameEvents& events = GameEvents::Of(s.world().scene());

    // The event is raised by hand, so no runner is really stunned or moved. With the rival on both
    // sides the player has no part in it.
    events.onBump.Invoke({rival, rival});
    EXPECT_LT(LargestCameraTurn(s, 20), 0.01f) << "a bump between rivals";

    events.onBump.Invoke({Ref<Character>(me), rival});
    EXPECT_GT(LargestCameraTurn(s, 20), 0.3f) << "the player's bump";
    // Had the shake still been running after the first 20 frames, the view would move away from
    // the pose read at the start of this call.
    EXPECT_LT(LargestCameraTurn(s, 30), 0.01f) << "short: the view is still again";
}

TEST(GameFeedbackScenario, ARunnerSquashesALittleWhenItPicksFoodUp) {
    test::Scenario s;
    steps::StartWithStillAIs(s, 0);
    Character& me = steps::PlayerRunner(s);
    engine::SceneObject& visual = *me.mover->FindChild("Visual");
    // Taken before the touch, as the scale to measure against and the one that must return.
    const engine::Vec3 rest = visual.Node().LocalScale();
    steps::Touch(me, steps::MakeBurgers(s, 1, steps::BodyPosition(me) + engine::Vec3{0, 0, 5}).front());
    float largest = 0;
    for (int i = 0; i < 20; ++i) {
        s.Frames(1);
        // Length of the difference over all three axes, so stretching one way and shrinking
        // another cannot cancel out.
        largest = std::max(largest, (visual.Node().LocalScale() - rest).Magnitude());
    }
    EXPECT_GT(largest, 0.02f);
    EXPECT_LT(largest, 0.3f) << "a small squash";
    // Together with the loop this makes 50 frames since the touch, by which time the scale must be
    // back.
    s.Frames(30);
    EXPECT_LT((visual.Node().LocalScale() - rest).Magnitude(), 1e-4f);
}

TEST(GameFeedbackScenario, ConfettiRainsOverThePlayersWinningPrincess) {
    test::Scenario s;
    steps::StartWithStillAIs(s, 0);
    Princess& princess = *s.core().AllPrincess[0];
    princess.TakeAllFood(steps::FoodOutOfReach(s, s.core().def->princess.maxFood));
    s.Frames(10);
    ASSERT_TRUE(s.core().winnerPrincess.IsSet());
    engine::SceneObject* confetti = nullptr;
    const engine::SceneNode& body = princess.moveToEndCinematic->Node();
    // Only direct children of her moving body are searched, by the start of their name, so the
    // effect has to hang on her and not merely exist in the scene.
    for (std::size_t i = 0; i < body.ChildCount(); ++i)
        if (body.Child(i).GetSceneObject().GetName().starts_with("Confetti"))
            confetti = &body.Child(i).GetSceneObject();
    ASSERT_NE(confetti, nullptr) << "no confetti on her";
    EXPECT_TRUE(confetti->activeInHierarchy());
}
