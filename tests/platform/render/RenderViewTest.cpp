/*
 * Compares the view that RenderView::Of derives from a camera with the camera's own results. One
 * test projects the same points through both for several placements, fields of view and aspects;
 * the other walks along the view's forward axis to the clip planes and checks the depth there. The
 * camera must be set up before Of is called, which is why the first test builds a new view for
 * each setting.
 */
#include "platform/render/RenderView.h"

#include "platform/core/Quat.h"
#include "platform/render/Camera.h"
#include "tests/support/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

// The GPU must put every point where the camera's own conversion (used by the UI and the game) says.
TEST(RenderView, ProjectsPointsWhereTheCameraPutsThemInItsViewport) {
    test::TestWorld world;
    const Ref<Camera> cam = world.CreateWith<Camera>("Camera");
    const struct {
        const char* what;
        Vec3 position;
        Quat rotation;
        float fov;
        float aspect;
    } cameras[] = {
        {"at the origin", {}, Quat::Identity(), 60, 9.0f / 16.0f},
        {"the game's view", {0, 15, -11}, Quat::Euler(54, 0, 0), 50, 9.0f / 16.0f},
        {"turned and wide", {3, 4, 5}, Quat::Euler(20, 135, 10), 75, 16.0f / 9.0f},
    };
    const Vec3 points[] = {{0, 0, 10}, {1, 2, 10}, {-3, 0, 4}, {5, -1, 20}, {0, 0, 0}, {-8, 2, -3}};
    for (const auto& c : cameras) {
        cam->Node().SetPositionAndRotation(c.position, c.rotation);
        cam->fieldOfView = c.fov;
        cam->aspect = c.aspect;
        const RenderView view = RenderView::Of(*cam);
        for (const Vec3& p : points) {
            const Vec3 expected = cam->WorldToViewportPoint(p);
            // The z of a viewport point is its depth before the camera, so this drops points
            // nearer than the near plane or behind it. From the origin, {-8, 2, -3} has depth -3
            // and is skipped.
            if (expected.z < cam->nearClip) continue;
            EXPECT_TRUE(Near(view.WorldToViewportPoint(p), expected, 1e-4f)) << c.what;
        }
    }
}

TEST(RenderView, MapsTheNearAndFarPlanesToTheEndsOfTheDepthRange) {
    test::TestWorld world;
    const Ref<Camera> cam = world.CreateWith<Camera>("Camera");
    cam->Node().SetPositionAndRotation({1, 2, 3}, Quat::Euler(30, 60, 0));
    cam->nearClip = 0.5f;
    cam->farClip = 200;
    const RenderView view = RenderView::Of(*cam);
    // Depth runs from -1 at the near plane to 1 at the far plane, as OpenGL has it: 0.5 units
    // ahead gives -1 and 200 gives 1.
    for (const auto& [depth, ndc] : {std::pair{0.5f, -1.0f}, std::pair{200.0f, 1.0f}}) {
        const Vec3 p = cam->Node().Position() + view.forward * depth;
        // The matrix leaves the perspective divide to the caller, so z is divided by w here before
        // it is compared.
        EXPECT_NEAR(view.viewProjection.TransformPoint(p).z / view.viewProjection.TransformW(p), ndc, 1e-4f);
    }
    EXPECT_TRUE(Near(view.right, cam->Node().Right()));
    EXPECT_TRUE(Near(view.up, cam->Node().Up()));
}
