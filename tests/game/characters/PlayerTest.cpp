/*
 * Follows input from Player through its joystick to the velocity asked of the
 * BodyCharacterController, and in some tests on to the physics body. The fixture builds the runner
 * by hand and wires the references between its components. Input has an effect just between Go and
 * EndLevel, and a gesture begins with InputDown, which sets the joystick's centre. The requested
 * velocity changes at once inside the input call, while the body takes it up when the world runs a
 * frame.
 */
#include "game/characters/Player.h"
#include "game/characters/BodyCharacterController.h"
#include "game/characters/Character.h"
#include "game/characters/JoystickController.h"
#include "game/flow/CoreDef.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/ui/UiCanvas.h"
#include "tests/support/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kTopSpeed = 7.5f;
constexpr Vec3 kDownAt{400, 600, 0};

// The player's runner: a floating body, its character, the player and its joystick.
class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() {
        def->player.maxMoveSpeed = kTopSpeed;
        engine::SceneObject& root = world.Create("Player");
        engine::SceneObject& bodyObject = world.Create("Body", &root.Node());
        body = bodyObject.AddComponent<engine::PhysicsBody>();
        // Without gravity the body's velocity is just what the controller asks for, so it can be
        // compared with exact vectors.
        body->useGravity = false;
        bodyObject.AddComponent<engine::CapsuleCollider>();
        controller = bodyObject.AddComponent<BodyCharacterController>();
        controller->body = body;
        character = root.AddComponent<Character>();
        character->coreDef = def.get();
        character->bodyCharacterController = controller;
        joystick = root.AddComponent<JoystickController>();
        joystick->maxScreenRatio = 0.1f;
        player = root.AddComponent<Player>();
        player->coreDef = def.get();
        player->character = character;
        player->joystickController = joystick;
    }

    // A finger point the given number of joystick radii to the right of kDownAt.
    Vec3 Right(float radii) const { return kDownAt + Vec3{radii * radius, 0, 0}; }

    test::TestWorld world;
    std::unique_ptr<CoreDef> def = std::make_unique<CoreDef>();
    engine::Ref<engine::PhysicsBody> body;
    engine::Ref<BodyCharacterController> controller;
    engine::Ref<Character> character;
    engine::Ref<JoystickController> joystick;
    engine::Ref<Player> player;
    const float radius = 0.1f * engine::UiCanvas::DefaultScreenSize().y;
};

TEST_F(PlayerTest, OnItsFirstFrameItMarksItsRunnerAsThePlayers) {
    // Setting up the components isn't enough; the mark is made when the first frame runs.
    EXPECT_FALSE(character->isPlayer);
    world.Frame(engine::Time::kFixedDelta);
    EXPECT_TRUE(character->isPlayer);
}

TEST_F(PlayerTest, ScreenRightAndUpSteerTowardsWorldXAndZAtTopSpeed) {
    player->Go();
    const struct {
        // Screen y becomes world z: a finger 2 radii up asks for {0, 0, 7.5}. Both drags are
        // longer than one radius, so the move has length 1 and the speed is the top speed.
        Vec3 finger;
        Vec3 velocity;
    } cases[] = {{Right(3), {kTopSpeed, 0, 0}}, {kDownAt + Vec3{0, 2 * radius, 0}, {0, 0, kTopSpeed}}};
    for (const auto& c : cases) {
        // A new down puts the centre back at kDownAt; the 3-radii drag of the first case would
        // otherwise have shifted it for the second.
        player->InputDown(kDownAt);
        player->InputMove(c.finger);
        EXPECT_TRUE(engine::Near(controller->requestVelocity, c.velocity, 1e-4f));
    }
    // The last case, straight up the screen, is still requested, so this frame hands that velocity
    // to the body.
    world.Frame(engine::Time::kFixedDelta);
    EXPECT_TRUE(engine::Near(body->Velocity(), {0, 0, kTopSpeed}, 1e-4f));
}

TEST_F(PlayerTest, LiftingOrLosingTheFingerStopsTheRunner) {
    player->Go();
    const std::function<void()> ends[] = {[&] { player->InputUp(); }, [&] { player->InputCancel(); }};
    // The down and move before each ending ask for a speed again, so the second ending also has
    // something to stop.
    for (const auto& end : ends) {
        player->InputDown(kDownAt);
        player->InputMove(Right(1));
        end();
        EXPECT_EQ(controller->requestVelocity, Vec3::Zero());
    }
}

TEST_F(PlayerTest, EndLevelStopsTheRunnerAtTheNextStep) {
    player->Go();
    player->InputDown(kDownAt);
    player->InputMove(Right(1));
    // Gets the body moving first, so the zero velocity after the next frame is the work of
    // EndLevel.
    world.Frame(engine::Time::kFixedDelta);
    player->EndLevel();
    world.Frame(engine::Time::kFixedDelta);
    EXPECT_EQ(body->Velocity(), Vec3::Zero());
    EXPECT_FALSE(player->active);
}

TEST_F(PlayerTest, BeforeGoAndAfterEndLevelInputIsIgnored) {
    // The setups run in order on one player: the first leaves it as it was made, before Go, and
    // the second starts and ends the level.
    const std::function<void()> setups[] = {[] {},
                                            [&] {
                                                player->Go();
                                                player->EndLevel();
                                            }};
    for (const auto& setup : setups) {
        setup();
        joystick->ResetMove({1, 2, 0});
        const Vec3 untouched{1, 2, 3};
        // Neither zero nor a speed that steering would give, so a stop and a move would both show
        // up as a change.
        controller->requestVelocity = untouched;
        player->InputDown(kDownAt);
        // The centre is still where ResetMove put it, so the ignored down didn't reach the
        // joystick either.
        EXPECT_EQ(joystick->refMouse, Vec2(1, 2));
        player->InputMove(Right(2));
        EXPECT_EQ(controller->requestVelocity, untouched);
        player->InputUp();
        player->InputCancel();
        EXPECT_EQ(controller->requestVelocity, untouched);
    }
}

} // namespace
