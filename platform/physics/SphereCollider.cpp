/*
 * Gives the simulation a ball shape and answers geometry queries for it. Shape, triangles and
 * closest point all take their size from WorldRadius, so they agree under any node scale.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/scene/SceneNode.h"
#include "platform/scene/TypeInfoImpl.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

RF_OBJECT_IMPL(SphereCollider)

float SphereCollider::WorldRadius(Vec3 lossyScale) const {
    // Absolute values keep the radius from going negative under mirrored scales: radius 0.5 at
    // scale (1, -3, 2) gives 1.5.
    return std::fabs(radius) *
           std::max({std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vec3 lossyScale) const {
    return std::make_unique<btSphereShape>(WorldRadius(lossyScale));
}

std::uint64_t SphereCollider::ShapeSignature() const {
    return Digest({radius});
}

void SphereCollider::AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    AppendRoundTriangles(WorldCenter(), WorldRotation(), 1, WorldRadius(Node().LossyScale()), 0.0f, vertices,
                         indices);
}

Vec3 SphereCollider::ClosestPoint(Vec3 position) const {
    const Vec3 centre = WorldCenter();
    const float r = WorldRadius(Node().LossyScale());
    const Vec3 away = position - centre;
    const float distance = away.Magnitude();
    // Points inside come back unchanged; this also catches the centre itself, where the division
    // below would be by zero.
    if (distance <= r) return position;
    return centre + away * (r / distance);
}

} // namespace engine
