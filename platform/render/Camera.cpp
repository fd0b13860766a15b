/*
 * Converts between world, viewport and screen space from the node's pose, the vertical field of
 * view and the aspect. Screen rays reduce to viewport rays, which are built on
 * ViewportToWorldPoint, the inverse of WorldToViewportPoint. Enabling and disabling add and remove
 * the camera in its scene's RenderWorld, which Main then asks.
 */
#include "platform/render/Camera.h"

#include "platform/core/Mathf.h"
#include "platform/core/Quat.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"

#include <cmath>

namespace engine {

RF_OBJECT_IMPL(Camera)

float Camera::HalfHeightAtUnitDepth() const {
    // Half of 60 degrees gives tan 30, about 0.577, so at depth 10 the view reaches 5.77 above its
    // axis.
    return std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    // Only rotation and position are undone, so the node's scale does not affect the view.
    const Vec3 l = Quat::Inverse(Node().Rotation()) * (world - Node().Position());
    const float h = HalfHeightAtUnitDepth();
    return {0.5f + 0.5f * l.x / (l.z * h * aspect), 0.5f + 0.5f * l.y / (l.z * h), l.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const float h = HalfHeightAtUnitDepth();
    const Vec3 l{(viewport.x - 0.5f) * 2.0f * viewport.z * h * aspect,
                 (viewport.y - 0.5f) * 2.0f * viewport.z * h, viewport.z};
    return Node().Position() + Node().Rotation() * l;
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    const Vec3 origin = Node().Position();
    // Depth 1 is arbitrary, since normalising cancels it.
    return {origin, (ViewportToWorldPoint({viewport.x, viewport.y, 1}) - origin).Normalized()};
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    Scene* scene = GetSceneObject().GetScene();
    const Vec2 screen = scene ? RenderWorld::Of(*scene).ScreenSize() : RenderWorld::kDefaultScreenSize;
    return ViewportPointToRay({screenPoint.x / screen.x, screenPoint.y / screen.y});
}

Ref<Camera> Camera::Main() {
    Scene* scene = Scene::Current();
    return scene ? RenderWorld::Of(*scene).MainCamera() : Ref<Camera>();
}

void Camera::OnEnable() {
    RenderWorld::Of(*GetSceneObject().GetScene()).AddCamera(*this);
}

void Camera::OnDisable() {
    RenderWorld::Of(*GetSceneObject().GetScene()).RemoveCamera(*this);
}

} // namespace engine
