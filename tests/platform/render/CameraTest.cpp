/*
 * Checks how a Camera maps between world, viewport and screen, and which camera counts as the main
 * one. Viewport coordinates run from 0 to 1 across the view, with the depth along the view
 * direction as the third value; that depth is what lets a viewport point be turned back into a
 * world point.
 */
#include "platform/render/Camera.h"

#include "platform/core/Quat.h"
#include "platform/render/RenderWorld.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

} // namespace

// A 60° camera at the origin looking along +Z with a 9:16 portrait view.
TEST(Camera, MapsWorldPointsToTheViewportFromTheBottomLeft) {
    test::TestWorld world;
    const Ref<Camera> cam = world.CreateWith<Camera>("Camera");
    const struct {
        const char* what;
        Vec3 point;
        Vec3 viewport;
    } cases[] = {
        {"straight ahead", {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"ahead, right and above", {1, 2, 10}, {0.65396f, 0.67321f, 10}},
        {"to the left", {-1, 0, 10}, {0.34604f, 0.5f, 10}},
        {"above", {0, 2, 10}, {0.5f, 0.67321f, 10}},
        {"at the top edge", {0, 5.773503f, 10}, {0.5f, 1, 10}},
        {"behind, mirrored", {1, 2, -10}, {0.34604f, 0.32679f, -10}},
    };
    // At depth 10 the half height is 10 · tan 30° = 5.7735 and the half width 9/16 of that,
    // 3.2476. The point (1, 2, 10) gives 0.5 + 1 / (2 · 3.2476) = 0.654 and 0.5 + 2 / (2 · 5.7735)
    // = 0.673. Behind the camera the division by a negative depth flips both offsets.
    for (const auto& c : cases)
        ExpectNear(cam->WorldToViewportPoint(c.point), c.viewport, c.what);
}

TEST(Camera, FollowsItsNodesPlacementAndMapsBackToTheWorld) {
    test::TestWorld world;
    const Ref<Camera> cam = world.CreateWith<Camera>("Camera");
    cam->Node().SetPositionAndRotation({0, 10, -10}, Quat::Euler(45, 0, 0)); // looking down at the origin
    cam->aspect = 0.5f;
    // The depth is the distance 10 · √2 from the camera to the origin.
    ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 14.142136f}, "the point looked at");

    const Vec3 points[] = {{0, 0, 0}, {3, -1, 4}, {-2, 5, 1}};
    for (const Vec3& p : points)
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p, "round trip");
    EXPECT_GT(cam->WorldToViewportPoint({0, 0, 5}).y, 0.5f) << "farther along the ground is higher on screen";
}

TEST(Camera, ARayThroughAScreenPointLeavesFromTheCamera) {
    test::TestWorld world;
    const Ref<Camera> cam = world.CreateWith<Camera>("Camera");
    cam->Node().SetPositionAndRotation({0, 10, -10}, Quat::Euler(45, 0, 0));
    const Vec2 screen = RenderWorld::Of(world.scene()).ScreenSize();
    const Ray centre = cam->ScreenPointToRay(screen * 0.5f);
    ExpectNear(centre.origin, {0, 10, -10}, "origin");
    ExpectNear(centre.direction, cam->Node().Rotation() * Vec3::Forward(), "through the centre");
    // Any other point's ray passes through the world point shown there.
    const Vec3 target{3, -1, 4};
    const Vec3 shown = cam->WorldToViewportPoint(target);
    // Screen points are viewport coordinates times the screen size. The check can pass the plain
    // distance to GetPoint because the ray's direction has unit length.
    const Ray ray = cam->ScreenPointToRay({shown.x * screen.x, shown.y * screen.y});
    ExpectNear(ray.GetPoint(Vec3::Distance(ray.origin, target)), target, "through a point shown off-centre");
}

TEST(Camera, MainIsTheFirstEnabledCameraOnAnActiveObject) {
    test::TestWorld world;
    EXPECT_FALSE(Camera::Main().alive());
    const Ref<Camera> first = world.CreateWith<Camera>("First");
    const Ref<Camera> second = world.CreateWith<Camera>("Second");
    EXPECT_EQ(Camera::Main(), first);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), second) << "enabled again, it comes after the other";
    second->GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    // Second is still inactive, so with First gone no camera qualifies.
    Scene::DestroyImmediate(first->GetSceneObject());
    EXPECT_FALSE(Camera::Main().alive());
}
