/*
 * Checks the physics world as a whole: stepping under gravity, when changes to nodes and shapes
 * reach it, which bodies and colliders it counts, and its sphere and ray queries. Tests set up a
 * scene with the fixtures, run frames of 0.02 s where needed and compare the nodes with what
 * physics reports. Once a step has run, an edit to a placement or shape shows in queries only
 * after the next step; colliders not yet stepped are read with their current fields at the first
 * query.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"
#include "tests/platform/physics/PhysicsFixtures.h"
#include "tests/support/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using test::AddBox;
using test::AddBoxBody;
using test::AddFloor;
using test::Physics;
using ::testing::UnorderedElementsAreArray;

namespace {

std::vector<std::string> Names(const std::vector<Ref<Collider>>& colliders) {
    std::vector<std::string> names;
    for (const Ref<Collider>& c : colliders)
        names.push_back(c->GetName());
    return names;
}

// Queries the world as it stands without running a step, which lets the tests look at physics
// between an edit and the next frame.
std::vector<std::string> Overlapping(test::TestWorld& world, Vec3 centre, float radius) {
    std::vector<Ref<Collider>> found;
    Physics(world).OverlapSphere(centre, radius, found);
    return Names(found);
}

} // namespace

TEST(PhysicsWorld, ADroppedBoxComesToRestOnTheFloor) {
    test::TestWorld world;
    AddFloor(world);
    const Ref<PhysicsBody> box = AddBoxBody(world, "Box", {0, 3, 0}, {1, 1, 1}, true);
    // 3 s are ample: the lower face falls 2.5 m in about 0.7 s, and the rest is time to settle
    // with the centre at 0.5 and fall asleep.
    world.Frames(150, 0.02f);
    EXPECT_NEAR(box->Node().Position().y, 0.5f, 0.02f);
    EXPECT_LT(box->Velocity().Magnitude(), 0.01f);
    EXPECT_TRUE(box->IsSleeping());
    EXPECT_TRUE(Near(box->Position(), box->Node().Position()));
}

TEST(PhysicsWorld, AFallingBodyFollowsGravityStepByStep) {
    test::TestWorld world;
    const Ref<PhysicsBody> ball = AddBoxBody(world, "Ball", {0, 10, 0}, {1, 1, 1}, true);
    world.Frame(0.02f);
    // Velocity is updated first and then moves the body: −9.81 · 0.02 = −0.1962 m/s, times 0.02 s
    // gives 3.9 mm in the very first step. Moving with the old velocity would leave y at 10.
    EXPECT_NEAR(ball->Velocity().y, -9.81f * 0.02f, 1e-5f);
    EXPECT_NEAR(ball->Node().Position().y, 10.0f - 9.81f * 0.02f * 0.02f, 1e-5f);
}

TEST(PhysicsWorld, TheSphereQueryFindsCollidersInsideOrTouchingAndTriggersToo) {
    test::TestWorld world;
    AddBox(world, "Box", {0, 0, 0}); // faces at ±0.5
    SceneObject& zone = world.Create("Zone");
    zone.Node().SetPosition({5, 0, 0});
    const Ref<SphereCollider> trigger = zone.AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    const struct {
        const char* what;
        Vec3 centre;
        float radius;
        std::vector<std::string> expected;
    } cases[] = {
        {"inside", {0.1f, 0, 0}, 0.1f, {"Box"}},    {"touching a face", {1.5f, 0, 0}, 1.0f, {"Box"}},
        {"just outside", {1.5f, 0, 0}, 0.95f, {}},  {"trigger included", {5, 0, 0}, 0.2f, {"Zone"}},
        {"both", {3, 0, 0}, 2.6f, {"Box", "Zone"}}, {"far away", {20, 0, 0}, 1.0f, {}},
    };
    // The box's face is at x = 0.5: from 1.5 a radius of 1.0 just touches it and 0.95 falls 0.05
    // short. From 3, a radius of 2.6 reaches back to 0.4 and forward past the zone's edge at 4.5.
    for (const auto& c : cases)
        EXPECT_THAT(Overlapping(world, c.centre, c.radius), UnorderedElementsAreArray(c.expected)) << c.what;
}

TEST(PhysicsWorld, TheSphereQueryReportsEachColliderOnceAndReusesTheBuffer) {
    test::TestWorld world;
    AddFloor(world);
    // Starts with an empty entry: a query that appended instead of replacing would leave 2.
    std::vector<Ref<Collider>> found{Ref<Collider>()};
    Physics(world).OverlapSphere({0, 0, 0}, 3.0f, found);
    EXPECT_EQ(found.size(), 1u);
}

TEST(PhysicsWorld, ANodeMovedByCodeReachesPhysicsOnlyAtTheNextStep) {
    test::TestWorld world;
    const Ref<BoxCollider> box = AddBox(world, "Box", {0, 0, 0});
    world.Frame(0.02f);
    box->Node().SetPosition({10, 0, 0});
    EXPECT_THAT(Overlapping(world, {0, 0, 0}, 0.1f), ::testing::ElementsAre("Box"));
    EXPECT_TRUE(Overlapping(world, {10, 0, 0}, 0.1f).empty());
    world.Frame(0.02f);
    EXPECT_TRUE(Overlapping(world, {0, 0, 0}, 0.1f).empty());
    EXPECT_THAT(Overlapping(world, {10, 0, 0}, 0.1f), ::testing::ElementsAre("Box"));
}

TEST(PhysicsWorld, ABodyTeleportedByCodeKeepsItsOldPlacementUntilTheStep) {
    test::TestWorld world;
    const Ref<PhysicsBody> body = AddBoxBody(world, "Body", {0, 0, 0});
    world.Frame(0.02f);
    body->Node().SetPosition({4, 0, 0});
    // The body reports the placement physics holds, not the node's new one.
    EXPECT_TRUE(Near(body->Position(), {0, 0, 0}));
    world.Frame(0.02f);
    EXPECT_TRUE(Near(body->Position(), {4, 0, 0}));
    EXPECT_TRUE(Near(body->Node().Position(), {4, 0, 0}));
}

TEST(PhysicsWorld, TheWriteBackOfAStepDoesNotCountAsAMoveByCode) {
    test::TestWorld world;
    const Ref<PhysicsBody> body = AddBoxBody(world, "Body", {0, 5, 0}, {1, 1, 1}, true);
    world.Frame(0.02f);
    // Gravity is on, so the step did move the node, yet the flag must stay clear.
    EXPECT_FALSE(body->Node().hasChanged);
    body->Node().SetPosition({0, 8, 0});
    EXPECT_TRUE(body->Node().hasChanged);
}

TEST(PhysicsWorld, ShapeFieldsSetRightAfterAddingAColliderAreSeenByTheFirstQuery) {
    test::TestWorld world;
    // AddBox sets the size after the component is added, so the shape must not be fixed on
    // joining: x = 4.5 lies inside a 10 m box but far outside a 1 m one.
    AddBox(world, "Wide", {0, 0, 0}, {10, 1, 1});
    EXPECT_THAT(Overlapping(world, {4.5f, 0, 0}, 0.1f), ::testing::ElementsAre("Wide"));
}

TEST(PhysicsWorld, AShapeChangedLaterIsRebuiltAtTheNextStep) {
    test::TestWorld world;
    const Ref<BoxCollider> box = AddBox(world, "Box", {0, 0, 0});
    world.Frame(0.02f);
    box->size = {10, 1, 1};
    // The step before the edit has already built the 1 m shape, unlike in the test above.
    EXPECT_TRUE(Overlapping(world, {4.5f, 0, 0}, 0.1f).empty());
    world.Frame(0.02f);
    EXPECT_THAT(Overlapping(world, {4.5f, 0, 0}, 0.1f), ::testing::ElementsAre("Box"));
}

TEST(PhysicsWorld, TheNodesScaleAppliesToItsShapes) {
    test::TestWorld world;
    const Ref<BoxCollider> box = AddBox(world, "Box", {0, 0, 0});
    // Half of 1 m scaled by 4 is 2, so 1.9 lies inside and 2.1 − 0.05 = 2.05 stays clear.
    box->Node().SetLocalScale({4, 1, 1});
    EXPECT_THAT(Overlapping(world, {1.9f, 0, 0}, 0.05f), ::testing::ElementsAre("Box"));
    EXPECT_TRUE(Overlapping(world, {2.1f, 0, 0}, 0.05f).empty());
}

TEST(PhysicsWorld, DeactivatedAndDisabledComponentsLeaveTheWorldAndTemplatesNeverJoin) {
    test::TestWorld world;
    const Ref<PhysicsBody> body = AddBoxBody(world, "Body", {0, 0, 0});
    const Ref<BoxCollider> wall = AddBox(world, "Wall", {3, 0, 0});
    SceneObject templ("Template");
    templ.AddComponent<BoxCollider>();
    templ.AddComponent<PhysicsBody>();
    // The template was made outside the scene, so only Body's own box and the wall count.
    EXPECT_EQ(Physics(world).BodyCount(), 1u);
    EXPECT_EQ(Physics(world).ColliderCount(), 2u);

    body->GetSceneObject().SetActive(false);
    wall->SetEnabled(false);
    EXPECT_EQ(Physics(world).BodyCount(), 0u);
    EXPECT_EQ(Physics(world).ColliderCount(), 0u);
    EXPECT_TRUE(Overlapping(world, {0, 0, 0}, 5.0f).empty());

    body->GetSceneObject().SetActive(true);
    EXPECT_EQ(Physics(world).BodyCount(), 1u);
    EXPECT_THAT(Overlapping(world, {0, 0, 0}, 1.0f), ::testing::ElementsAre("Body"));
    Scene::Destroy(body->GetSceneObject());
    // The counts are read after a frame here, while SetActive and SetEnabled above show at once.
    world.Frame(0.02f);
    EXPECT_EQ(Physics(world).BodyCount(), 0u);
    EXPECT_EQ(Physics(world).ColliderCount(), 0u);
}

TEST(PhysicsWorld, ABodyAddedAfterItsCollidersTakesThem) {
    test::TestWorld world;
    const Ref<BoxCollider> box = AddBox(world, "Box", {0, 5, 0});
    world.Frame(0.02f);
    EXPECT_FALSE(box->AttachedBody().alive());
    const Ref<PhysicsBody> body = box->GetSceneObject().AddComponent<PhysicsBody>();
    EXPECT_TRUE(box->AttachedBody() == body);
    world.Frame(0.02f);
    EXPECT_LT(box->Node().Position().y, 5.0f);

    // Without its body the collider stands still again.
    Scene::DestroyImmediate(*body);
    EXPECT_FALSE(box->AttachedBody().alive());
    const float y = box->Node().Position().y;
    world.Frame(0.02f);
    // Exact equality, because nothing may move a collider that has no body.
    EXPECT_EQ(box->Node().Position().y, y);
}

TEST(PhysicsWorld, ANodeReparentedUnderABodyMovesWithIt) {
    test::TestWorld world;
    const Ref<PhysicsBody> body = AddBoxBody(world, "Body", {0, 0, 0});
    const Ref<BoxCollider> loose = AddBox(world, "Loose", {0, 2, 0});
    world.Frame(0.02f);
    loose->Node().SetParent(&body->Node());
    // The new parent is taken over in this step; the child keeps its world place at y = 2.
    world.Frame(0.02f);
    EXPECT_TRUE(loose->AttachedBody() == body);
    body->SetVelocity({1, 0, 0});
    world.Frames(10, 0.02f);
    EXPECT_NEAR(loose->Node().Position().x, 0.2f, 1e-4f);
    EXPECT_THAT(Overlapping(world, {0.2f, 2, 0}, 0.1f), ::testing::ElementsAre("Loose"));
}

TEST(PhysicsWorld, NoStepRunsWhileTimeIsStopped) {
    test::TestWorld world;
    const Ref<PhysicsBody> body = AddBoxBody(world, "Body", {0, 5, 0}, {1, 1, 1}, true);
    Time::SetTimeScale(0);
    world.Frames(10, 0.02f);
    // The scale is set by a static call and not on this world, so it is put back for the tests
    // that follow.
    Time::SetTimeScale(1);
    EXPECT_EQ(body->Node().Position().y, 5.0f);
}

TEST(PhysicsWorld, ARayMeetsTheNearestColliderAlongIt) {
    test::TestWorld world;
    AddBox(world, "Near", {0, 0, 5});
    AddBox(world, "Far", {0, 0, 10});
    AddBox(world, "Zone", {0, 0, 2})->isTrigger = true;
    // A body of two parts: the ray must name the part it met, not the body's first.
    SceneObject& cart = world.Create("Cart");
    cart.Node().SetPosition({10, 0, 0});
    cart.AddComponent<PhysicsBody>()->useGravity = false;
    for (const auto& [name, z] : {std::pair{"Front", 2.0f}, std::pair{"Back", -2.0f}}) {
        SceneObject& part = world.Create(name, &cart.Node());
        part.Node().SetLocalPosition({0, 0, z});
        part.AddComponent<BoxCollider>();
    }
    const struct {
        const char* what;
        Ray ray;
        float maxDistance;
        bool triggers;
        const char* expected; // nullptr: no hit
        float distance;
    } cases[] = {
        {"the nearer of two boxes", {{0, 0, 0}, {0, 0, 1}}, 100, false, "Near", 4.5f},
        {"a trigger when asked", {{0, 0, 0}, {0, 0, 1}}, 100, true, "Zone", 1.5f},
        {"a direction of any length", {{0, 0, 0}, {0, 0, 7}}, 100, false, "Near", 4.5f},
        {"from the far side", {{0, 0, 20}, {0, 0, -1}}, 100, false, "Far", 9.5f},
        {"nothing in the way", {{0, 0, 0}, {-1, 0, 0}}, 100, true, nullptr, 0},
        {"not far enough", {{0, 0, 0}, {0, 0, 1}}, 4, false, nullptr, 0},
        {"no direction", {{0, 0, 0}, {0, 0, 0}}, 100, true, nullptr, 0},
        {"a body's back part", {{10, 0, -10}, {0, 0, 1}}, 100, false, "Back", 7.5f},
        {"a body's front part", {{10, 0, 10}, {0, 0, -1}}, 100, false, "Front", 7.5f},
    };
    // Distances run to the near face, half a metre before a box's centre: 5 − 0.5 = 4.5 for Near,
    // 2 − 0.5 = 1.5 for the trigger, 20 − 10.5 = 9.5 from behind and 10 − 2.5 = 7.5 for the cart's
    // parts. They are in metres even when the direction has length 7, and a zero direction meets
    // nothing.
    for (const auto& c : cases) {
        RaycastHit hit;
        const bool met = Physics(world).Raycast(c.ray, c.maxDistance, hit, c.triggers);
        // Stops on a mismatch, since the checks below read hit.collider and need a real hit.
        ASSERT_EQ(met, c.expected != nullptr) << c.what;
        if (!met) continue;
        EXPECT_EQ(hit.collider->GetName(), c.expected) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        EXPECT_TRUE(Near(hit.point, c.ray.origin + c.ray.direction.Normalized() * c.distance, 1e-3f))
            << c.what;
    }
}
