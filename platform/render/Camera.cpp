#include "platform/render/Camera.h"

#include "platform/core/Mathf.h"
#include "platform/core/Quat.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/TypeInfoImpl.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

RF_OBJECT_IMPL(Camera)

namespace {

// Enabled cameras in the order they were enabled.
std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

} // namespace

float Camera::HalfHeightAtUnitDepth() const {
    return std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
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

Ref<Camera> Camera::Main() {
    for (const Ref<Camera>& c : Enabled())
        if (c.alive() && c->IsActiveAndEnabled()) return c;
    return {};
}

void Camera::OnEnable() {
    Enabled().emplace_back(this);
}

void Camera::OnDisable() {
    auto& cameras = Enabled();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), Ref<Camera>(this)), cameras.end());
}

} // namespace engine
