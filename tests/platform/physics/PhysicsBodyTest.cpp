/*
 * Checks how a PhysicsBody answers forces, torques, moves, constraints, drag, sleep and collision
 * detection modes. The tests add a body through a helper, change its fields or call it, run steps
 * of 0.02 s and compare velocity, placement or logged warnings with figures worked out by hand.
 * Forces and moves only take effect in the next step, so a frame comes between call and check. The
 * figures rely on the default mass of 1 kg unless a test sets another.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/core/Log.h"
#include "platform/core/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneObject.h"
#include "tests/platform/physics/PhysicsFixtures.h"
#include "tests/support/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using test::AddBoxBody;

namespace {

// One test expects this text once and another expects none, so it must follow the engine's
// message; with a stale copy the second test would check nothing.
constexpr const char* kKinematicDynamicWarning =
    "A kinematic body cannot use ContinuousDynamic collision detection; it uses ContinuousSpeculative";

// The table is indexed by the enum's value, so its entries must follow that order.
const char* ModeName(ForceMode mode) {
    return EnumNames<ForceMode>::entries[static_cast<std::size_t>(mode)].name.data();
}

// A 1 kg ball of radius 0.5 without gravity or drag.
Ref<PhysicsBody> AddBall(test::TestWorld& world, Vec3 position) {
    SceneObject& ball = world.Create("Ball");
    ball.Node().SetPosition(position);
    // Radius and mass are left at the components' defaults, and the explosion figures below depend
    // on both.
    ball.AddComponent<SphereCollider>();
    const Ref<PhysicsBody> body = ball.AddComponent<PhysicsBody>();
    body->useGravity = false;
    body->angularDrag = 0.0f;
    return body;
}

// A runner: a 2 m capsule standing on its node, which is at its feet.
Ref<PhysicsBody> AddRunner(test::TestWorld& world, int constraints) {
    SceneObject& runner = world.Create("Runner");
    const Ref<CapsuleCollider> capsule = runner.AddComponent<CapsuleCollider>();
    capsule->center = {0, 1, 0};
    const Ref<PhysicsBody> body = runner.AddComponent<PhysicsBody>();
    body->useGravity = false;
    body->constraints = constraints;
    return body;
}

} // namespace

TEST(PhysicsBody, EachForceModeChangesTheVelocityAtTheNextStepAsDocumented) {
    // Force is divided by the mass and spread over the step: 10 / 2 · 0.02 = 0.1. Acceleration
    // ignores the mass: 10 · 0.02 = 0.2. Impulse ignores the step: 10 / 2 = 5. VelocityChange
    // ignores both.
    const struct {
        ForceMode mode;
        float deltaV; // for 10 units on a 2 kg body over a 0.02 s step
    } cases[] = {{ForceMode::Force, 0.1f},
                 {ForceMode::Acceleration, 0.2f},
                 {ForceMode::Impulse, 5.0f},
                 {ForceMode::VelocityChange, 10.0f}};
    for (const auto& c : cases) {
        test::TestWorld world;
        const Ref<PhysicsBody> body = AddBoxBody(world, "Body", {0, 0, 0});
        body->mass = 2.0f;
        body->AddForce({10, 0, 0}, c.mode);
        EXPECT_TRUE(Near(body->Velocity(), {0, 0, 0})) << ModeName(c.mode) << ": not before the step";
        world.Frame(0.02f);
        EXPECT_TRUE(Near(body->Velocity(), {c.deltaV, 0, 0}, 1e-5f)) << ModeName(c.mode);
    }
}

TEST(PhysicsBody, EachForceModeChangesTheSpinAsDocumented) {
    // A 1 kg unit cube has a moment of 1/6 about every axis.
    const struct {
        ForceMode mode;
        // For a torque of 1, dividing by the moment of 1/6 multiplies by 6: Force gives 6 · 0.02 =
        // 0.12 and Impulse 6, while the other two modes leave the moment out.
        float deltaW;
    } cases[] = {{ForceMode::Force, 0.12f},
                 {ForceMode::Acceleration, 0.02f},
                 {ForceMode::Impulse, 6.0f},
                 {ForceMode::VelocityChange, 1.0f}};
    for (const auto& c : cases) {
        test::TestWorld world;
        const Ref<PhysicsBody> body = AddBoxBody(world, "Body", {0, 0, 0});
        body->angularDrag = 0.0f;
        body->AddTorque({0, 1, 0}, c.mode);
        world.Frame(0.02f);
        EXPECT_TRUE(Near(body->AngularVelocity(), {0, c.deltaW, 0}, 1e-4f)) << ModeName(c.mode);
    }
}

TEST(PhysicsBody, ARelativeTorqueActsInTheBodysOwnAxes) {
    test::TestWorld world;
    const Ref<PhysicsBody> body = AddBoxBody(world, "Body", {0, 0, 0});
    body->angularDrag = 0.0f;
    body->Node().SetRotation(Quat::AngleAxis(90, {0, 0, 1})); // its up is the world's -x
    world.Frame(0.02f);
    // The frame before this call brought the node's turn into physics. 5 / (1/6) = 30 rad/s about
    // the body's up, which is now the world's -x.
    body->AddRelativeTorque({0, 5, 0}, ForceMode::Impulse);
    world.Frame(0.02f);
    EXPECT_TRUE(Near(body->AngularVelocity(), {-30, 0, 0}, 1e-3f));
}

TEST(PhysicsBody, SpinIsHeldUnderTheEnginesLimit) {
    test::TestWorld world;
    const Ref<PhysicsBody> body = AddBoxBody(world, "Body", {0, 0, 0});
    // 100 rad/s is asked for regardless of the moment, so only the engine's clamp can bring the
    // result down to the limit.
    body->AddTorque({0, 100, 0}, ForceMode::VelocityChange);
    world.Frame(0.02f);
    EXPECT_NEAR(body->AngularVelocity().Magnitude(), PhysicsWorld::kMaxAngularSpeed, 1e-3f);
}

TEST(PhysicsBody, TheExplosionPushesFromItsCentreWithALinearFalloff) {
    const struct {
        const char* what;
        Vec3 centre;
        float radius;
        float upwards;
        ForceMode mode;
        Vec3 deltaV;
    } cases[] = {
        // The ball's nearest point is 2 m east of the explosion: 100 · (1 − 2/5) = 60 N for one step.
        {"falloff", {0, 0, 0}, 5, 0, ForceMode::Force, {1.2f, 0, 0}},
        {"lifted", {0, 0, 0}, 5, 1, ForceMode::Force, {1.0733126f, 0.5366563f, 0}},
        {"no falloff", {0, 0, 0}, 0, 0, ForceMode::Force, {2.0f, 0, 0}},
        {"impulse", {0, 0, 0}, 5, 0, ForceMode::Impulse, {60, 0, 0}},
        {"out of reach", {0, 0, 0}, 1.5f, 0, ForceMode::Force, {0, 0, 0}},
        {"inside the ball", {2.5f, 0.1f, 0}, 5, 0, ForceMode::Force, {0, -1.96f, 0}},
    };
    // Lifted takes its strength from the unmoved centre but its direction from a point 1 m lower:
    // 1.2 · (2, 1) / √5 = (1.073, 0.537). A radius of 0 turns the falloff off, so 100 N · 0.02 s =
    // 2. From inside the ball the distance is measured to the ball's centre, 0.1 m, which gives
    // 100 · (1 − 0.1/5) · 0.02 = 1.96 straight down.
    for (const auto& c : cases) {
        test::TestWorld world;
        const Ref<PhysicsBody> ball = AddBall(world, {2.5f, 0, 0});
        ball->AddExplosionForce(100, c.centre, c.radius, c.upwards, c.mode);
        world.Frame(0.02f);
        EXPECT_TRUE(Near(ball->Velocity(), c.deltaV, 1e-4f)) << c.what;
    }
}

TEST(PhysicsBody, AKinematicMovePushesADynamicBodyAndArrivesWhereItWasSent) {
    test::TestWorld world;
    const Ref<PhysicsBody> pusher = AddBoxBody(world, "Pusher", {0, 0, 0});
    pusher->isKinematic = true;
    const Ref<PhysicsBody> crate = AddBoxBody(world, "Crate", {1.2f, 0, 0});
    // Each step is 0.05 m, or 2.5 m/s, and the 0.2 m gap closes in four. With the pusher's face
    // ending at x = 2.5 the crate belongs at 3 or beyond; the check allows a slight overlap.
    for (int step = 1; step <= 40; ++step) {
        pusher->MovePosition({0.05f * step, 0, 0});
        world.Frame(0.02f);
    }
    EXPECT_TRUE(Near(pusher->Position(), {2, 0, 0}, 1e-5f));
    EXPECT_TRUE(Near(pusher->Node().Position(), {2, 0, 0}, 1e-5f));
    EXPECT_GT(crate->Node().Position().x, 2.9f);
    EXPECT_GT(crate->Velocity().x, 2.0f);
}

TEST(PhysicsBody, AKinematicPlatformCarriesWhatStandsOnIt) {
    test::TestWorld world;
    const Ref<PhysicsBody> platform = AddBoxBody(world, "Platform", {0, -0.25f, 0}, {4, 0.5f, 4});
    platform->isKinematic = true;
    const Ref<PhysicsBody> crate = AddBoxBody(world, "Crate", {0, 0.5f, 0}, {1, 1, 1}, true);
    world.Frames(30, 0.02f);
    // The crate has settled on the platform's top at y = 0. From here it is carried by contact
    // alone for 50 · 0.02 = 1 m, so the check allows some slip.
    for (int step = 1; step <= 50; ++step) {
        platform->MovePosition({0.02f * step, -0.25f, 0});
        world.Frame(0.02f);
    }
    EXPECT_GT(crate->Node().Position().x, 0.8f);
    EXPECT_NEAR(crate->Node().Position().y, 0.5f, 0.05f);
}

TEST(PhysicsBody, AMoveOfADynamicBodyPlacesItAtTheNextStep) {
    test::TestWorld world;
    const Ref<PhysicsBody> body = AddBoxBody(world, "Body", {0, 0, 0});
    body->MovePosition({3, 0, 0});
    body->MoveRotation(Quat::AngleAxis(90, {0, 1, 0}));
    EXPECT_TRUE(Near(body->Position(), {0, 0, 0}));
    world.Frame(0.02f);
    EXPECT_TRUE(Near(body->Node().Position(), {3, 0, 0}, 1e-5f));
    EXPECT_TRUE(body->Node().Rotation() == Quat::AngleAxis(90, {0, 1, 0}));
}

TEST(PhysicsBody, RotationConstraintsKeepARunnerUpright) {
    const struct {
        int constraints;
        bool upright;
    } cases[] = {{BodyConstraints::None, false},
                 {BodyConstraints::FreezeRotationX | BodyConstraints::FreezeRotationZ, true},
                 {BodyConstraints::FreezeRotation, true}};
    for (const auto& c : cases) {
        test::TestWorld world;
        const Ref<PhysicsBody> runner = AddRunner(world, c.constraints);
        world.Frame(0.02f);
        runner->AddForceAtPosition({0, 0, 20}, {0, 2, 0}, ForceMode::Impulse); // a shove at head height
        world.Frames(10, 0.02f);
        // The shove acts 1 m above the capsule's centre and so turns it about x. Freezing X and Z
        // stops that and leaves turning about y free. The comparison works both ways: without
        // constraints the runner must have tipped by at least 1°.
        EXPECT_EQ(Vec3::Angle(runner->Node().Up(), Vec3::Up()) < 1.0f, c.upright) << c.constraints;
        EXPECT_GT(runner->Velocity().z, 1.0f) << c.constraints;
    }
}

TEST(PhysicsBody, PositionConstraintsHoldAnAxisAgainstForcesAndVelocities) {
    test::TestWorld world;
    const Ref<PhysicsBody> body = AddBoxBody(world, "Body", {0, 5, 0}, {1, 1, 1}, true);
    body->constraints = BodyConstraints::FreezePositionY;
    world.Frame(0.02f);
    // In 10 steps of 0.02 s, 1 m/s along x gives 0.2 m, while y has to stay at 5 against both
    // gravity and the 3 m/s upwards.
    body->SetVelocity({1, 3, 0});
    world.Frames(10, 0.02f);
    EXPECT_TRUE(Near(body->Node().Position(), {0.2f, 5, 0}, 1e-4f));
}

TEST(PhysicsBody, DragSlowsABodyByTheEnginesFactorPerStep) {
    const struct {
        float drag;
        float kept; // max(0, 1 − drag · 0.02)
    } cases[] = {{0, 1}, {0.5f, 0.99f}, {5, 0.9f}, {50, 0}, {80, 0}};
    for (const auto& c : cases) {
        test::TestWorld world;
        const Ref<PhysicsBody> body = AddBoxBody(world, "Body", {0, 0, 0});
        body->drag = c.drag;
        world.Frame(0.02f);
        body->SetVelocity({10, 0, 0});
        // A drag of 80 would give 1 − 1.6 = −0.6; the factor stops at 0, so strong drag halts the
        // body and does not reverse it.
        world.Frame(0.02f);
        EXPECT_NEAR(body->Velocity().x, 10 * c.kept, 1e-3f) << "drag " << c.drag;
    }
}

TEST(PhysicsBody, AKinematicBodyFallsBackFromContinuousDynamicWithAWarning) {
    test::TestWorld world;
    const Ref<PhysicsBody> body = AddBoxBody(world, "Body", {0, 0, 0});
    body->isKinematic = true;
    body->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
    // Three steps run with this pair of settings, and the warning must still be logged just once.
    world.Frames(3, 0.02f);
    EXPECT_EQ(world.log().Count(LogLevel::Warning, kKinematicDynamicWarning), 1u);
}

TEST(PhysicsBody, FreezingARunnerInTheDocumentedOrderGivesNoWarning) {
    test::TestWorld world;
    const Ref<PhysicsBody> runner = AddRunner(world, BodyConstraints::FreezeRotation);
    runner->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
    world.Frame(0.02f);
    // ContinuousDynamic is left before the body becomes kinematic and restored only after it is
    // dynamic again, so no step sees the two together.
    runner->collisionDetectionMode = CollisionDetectionMode::ContinuousSpeculative;
    runner->isKinematic = true;
    runner->SetVelocity({0, 0, 0});
    world.Frame(0.02f);
    runner->isKinematic = false;
    runner->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
    world.Frame(0.02f);
    EXPECT_EQ(world.log().Count(LogLevel::Warning, kKinematicDynamicWarning), 0u);
}

TEST(PhysicsBody, ABodyMadeDynamicTakesAnImpulseAtOnce) {
    test::TestWorld world;
    const Ref<PhysicsBody> item = AddBoxBody(world, "Item", {0, 0, 0});
    item->isKinematic = true;
    world.Frame(0.02f);
    item->isKinematic = false;
    // No step lies between clearing the flag and this call, so a body that was kinematic in the
    // last step has to accept the impulse. 4 / 1 kg = 4 m/s.
    item->AddForce({0, 4, 0}, ForceMode::Impulse);
    world.Frame(0.02f);
    EXPECT_TRUE(Near(item->Velocity(), {0, 4, 0}, 1e-5f));
}

TEST(PhysicsBody, ABodyOutsideTheWorldIgnoresEveryOperation) {
    // Built directly and not through a TestWorld, so its body belongs to no physics world.
    // Position then comes from the node, velocity reads as zero and the calls leave no trace.
    SceneObject templ("Template");
    templ.Node().SetPosition({1, 2, 3});
    templ.AddComponent<BoxCollider>();
    const Ref<PhysicsBody> body = templ.AddComponent<PhysicsBody>();
    body->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    body->SetVelocity({1, 1, 1});
    body->MovePosition({5, 5, 5});
    EXPECT_FALSE(body->InPhysicsWorld());
    EXPECT_TRUE(Near(body->Velocity(), {0, 0, 0}));
    EXPECT_TRUE(Near(body->Position(), {1, 2, 3}));
    EXPECT_FALSE(body->IsSleeping());
}

TEST(PhysicsBody, ASleepingBodyWakesUpWhenAsked) {
    test::TestWorld world;
    test::AddFloor(world);
    const Ref<PhysicsBody> box = AddBoxBody(world, "Box", {0, 0.5f, 0}, {1, 1, 1}, true);
    world.Frames(60, 0.02f);
    // Must be fatal: if the box never slept, the check after WakeUp would prove nothing.
    ASSERT_TRUE(box->IsSleeping());
    box->WakeUp();
    EXPECT_FALSE(box->IsSleeping());
}
