/*
 * Turns the capsule's radius, height and direction into world-space sizes and answers from them.
 * WorldDimensions is the shared step: the Bullet shape, the triangles and the closest point take
 * their axis, radius and straight length from it, so they describe the same capsule.
 * ShapeSignature covers the three fields but not the scale, which ColliderState compares
 * separately.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/scene/SceneNode.h"
#include "platform/scene/TypeInfoImpl.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Axis(Vec3 v, int axis) {
    return axis == 0 ? v.x : axis == 2 ? v.z : v.y;
}

} // namespace

RF_OBJECT_IMPL(CapsuleCollider)

CapsuleCollider::Dimensions CapsuleCollider::WorldDimensions(Vec3 lossyScale) const {
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const Vec3 s{std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)};
    const float across = std::max(Axis(s, (axis + 1) % 3), Axis(s, (axis + 2) % 3));
    const float r = std::fabs(radius) * across;
    // The floor of two radii keeps halfLength from going negative. With radius 0.5, height 2 and
    // scale (1, 3, 2) along Y, r is 0.5 * 2 = 1, length is max(6, 2) = 6 and halfLength is 2.
    const float length = std::max(std::fabs(height) * Axis(s, axis), 2.0f * r);
    return {axis, r, 0.5f * length - r};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vec3 lossyScale) const {
    const Dimensions d = WorldDimensions(lossyScale);
    // Bullet's capsule height runs between the cap centres, without the caps.
    const float straight = 2.0f * d.halfLength;
    if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(d.radius, straight);
    if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, straight);
    return std::make_unique<btCapsuleShape>(d.radius, straight);
}

std::uint64_t CapsuleCollider::ShapeSignature() const {
    return Digest({radius, height, static_cast<float>(direction)});
}

void CapsuleCollider::AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    const Dimensions d = WorldDimensions(Node().LossyScale());
    AppendRoundTriangles(WorldCenter(), WorldRotation(), d.axis, d.radius, d.halfLength, vertices, indices);
}

Vec3 CapsuleCollider::ClosestPoint(Vec3 position) const {
    const Dimensions d = WorldDimensions(Node().LossyScale());
    const Vec3 centre = WorldCenter();
    const Quat rotation = WorldRotation();
    const Vec3 local = Quat::Inverse(rotation) * (position - centre);
    Vec3 core; // the nearest point of the straight part's axis
    const float along = std::clamp(Axis(local, d.axis), -d.halfLength, d.halfLength);
    (d.axis == 0 ? core.x : d.axis == 2 ? core.z : core.y) = along;
    const Vec3 away = local - core;
    const float distance = away.Magnitude();
    // Returning here also covers a point on the axis itself, where the division below would be by
    // zero.
    if (distance <= d.radius) return position;
    return centre + rotation * (core + away * (d.radius / distance));
}

} // namespace engine
