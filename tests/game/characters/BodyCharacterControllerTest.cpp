/*
 * Runs a physics body under its character controller in a test world and checks velocity, rotation
 * and flags after single physics steps. The fixture puts body, collider and controller on one
 * object, and the tests write a request or a raw body velocity, step the world and read the body
 * back. A step begins at the requested velocity and gravity is added on top, so expected vertical
 * speeds carry one step's worth of it. The last test switches the controller off and on to show
 * which state is cleared and which is kept.
 */
#include "game/characters/BodyCharacterController.h"
#include "platform/core/Quat.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "tests/support/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using engine::CollisionDetectionMode;
using engine::Quat;
using engine::Vec3;

namespace {

constexpr float kStep = engine::Time::kFixedDelta;
constexpr float kGravityPerStep = -9.81f * kStep;

// A runner's body in the air, driven by its controller; each frame is one physics step.
class BodyCharacterControllerTest : public ::testing::Test {
protected:
    BodyCharacterControllerTest() {
        engine::SceneObject& object = world.Create("Body");
        object.Node().SetPosition({0, 10, 0});
        body = object.AddComponent<engine::PhysicsBody>();
        body->constraints = engine::BodyConstraints::FreezeRotation;
        body->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
        object.AddComponent<engine::CapsuleCollider>();
        controller = object.AddComponent<BodyCharacterController>();
        controller->body = body;
    }

    void Step(int count = 1) {
        for (int i = 0; i < count; ++i)
            world.Frame(kStep);
    }

    test::TestWorld world;
    engine::Ref<engine::PhysicsBody> body;
    engine::Ref<BodyCharacterController> controller;
};

TEST_F(BodyCharacterControllerTest, AZeroRequestStopsTheBodyDeadIncludingItsFallingSpeed) {
    Step();
    // The request is still zero, so this speed, written straight to the body, has to vanish: the
    // controller replaces the velocity and does not add to it.
    body->SetVelocity({3, -5, 2});
    Step();
    // Only the gravity of the one step is left.
    EXPECT_TRUE(engine::Near(body->Velocity(), {0, kGravityPerStep, 0}, 1e-4f));
}

TEST_F(BodyCharacterControllerTest, EachStepStartsAtTheRequestedVelocityVerticalPartIncluded) {
    controller->SetVelocity({3, 1, 4});
    Step();
    EXPECT_TRUE(engine::Near(body->Velocity(), {3, 1 + kGravityPerStep, 4}, 1e-4f));
    // An outside push while the request stands unchanged. Getting the same result again shows that
    // the request is applied on each step, not just when it is set.
    body->SetVelocity({-8, -8, -8});
    Step();
    EXPECT_TRUE(engine::Near(body->Velocity(), {3, 1 + kGravityPerStep, 4}, 1e-4f));
}

TEST_F(BodyCharacterControllerTest, TheBodyTurnsAboutTheVerticalOnlyToFaceTheVelocityItHadAtTheStepStart) {
    const struct {
        Vec3 request;
        // Degrees from +z towards +x, with y ignored: {2, 3, 0} gives 90 and {-1, 0, -1} gives
        // 225.
        float yaw;
    } cases[] = {{{2, 3, 0}, 90}, {{0, -2, -3}, 180}, {{-1, 0, -1}, 225}, {{0, 5, 1}, 0}, {{1, 0, 1}, 45}};
    // The body starts unturned and at rest, so the first step of the first case must leave it at
    // 0.
    float previousYaw = 0;
    for (const auto& c : cases) {
        controller->requestVelocity = c.request;
        Step();
        EXPECT_EQ(body->Node().Rotation(), Quat::Euler(0, previousYaw, 0))
            << "the first step of a new request faces along the velocity before it, yaw " << c.yaw;
        // This step starts with the velocity the first one left behind, so only now does the body
        // face the new request.
        Step();
        const Quat rotation = body->Node().Rotation();
        EXPECT_EQ(rotation, Quat::Euler(0, c.yaw, 0)) << "yaw " << c.yaw;
        EXPECT_TRUE(engine::Near(rotation * Vec3::Up(), Vec3::Up(), 1e-5f)) << "yaw " << c.yaw;
        previousYaw = c.yaw;
    }
}

TEST_F(BodyCharacterControllerTest, FreezingMakesTheBodyKinematicStillAndDeafToRequests) {
    controller->requestVelocity = {3, 0, 0};
    Step();
    controller->SetActive(false);
    EXPECT_FALSE(controller->enabled());
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(body->collisionDetectionMode, CollisionDetectionMode::ContinuousSpeculative);
    EXPECT_EQ(controller->requestVelocity, Vec3::Zero());

    const Vec3 frozenAt = body->Node().Position();
    // Written after the freeze because SetActive(false) sets the request to zero; an earlier one
    // would be lost.
    controller->requestVelocity = {0, 0, 5};
    Step(10);
    EXPECT_TRUE(engine::Near(body->Node().Position(), frozenAt));

    // The request written while frozen applies once the body is driven again.
    controller->SetActive(true);
    EXPECT_TRUE(controller->enabled());
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(body->collisionDetectionMode, CollisionDetectionMode::ContinuousDynamic);
    Step();
    EXPECT_TRUE(engine::Near(body->Velocity(), {0, kGravityPerStep, 5}, 1e-4f));
    EXPECT_TRUE(world.log().Lines().empty()) << world.log().Lines().front().text;
}

} // namespace
