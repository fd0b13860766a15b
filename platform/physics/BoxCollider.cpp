/*
 * Turns a box, given by its size and the node's scale, into a Bullet shape, world-space triangles
 * and a closest-point answer. All of them take their dimensions from HalfExtents, so they describe
 * the same box.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/BulletMath.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/TypeInfoImpl.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

RF_OBJECT_IMPL(BoxCollider)

Vec3 BoxCollider::HalfExtents(Vec3 lossyScale) const {
    const Vec3 scaled = Vec3::Scale(size, lossyScale);
    // A mirrored node has a negative scale, but an extent is a length: size (2, 1, 1) at scale
    // (-3, 1, 1) gives (3, 0.5, 0.5).
    return Vec3{std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)} * 0.5f;
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vec3 lossyScale) const {
    return std::make_unique<btBoxShape>(ToBullet(HalfExtents(lossyScale)));
}

std::uint64_t BoxCollider::ShapeSignature() const {
    return Digest({size.x, size.y, size.z});
}

void BoxCollider::AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    const Vec3 half = HalfExtents(Node().LossyScale());
    const Vec3 centre = WorldCenter();
    const Quat rotation = WorldRotation();
    // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z.
    const int first = static_cast<int>(vertices.size());
    // Corner 5, binary 101, lies at +x, -y, +z. The vectors may already hold other geometry, hence
    // the indices counted from first.
    for (int i = 0; i < 8; ++i) {
        const Vec3 sign{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
        vertices.push_back(centre + rotation * Vec3::Scale(sign, half));
    }
    static constexpr std::array<int, 36> kFaces{
        1, 3, 7, 1, 7, 5, // +x
        0, 4, 6, 0, 6, 2, // -x
        2, 6, 7, 2, 7, 3, // +y
        0, 1, 5, 0, 5, 4, // -y
        4, 5, 7, 4, 7, 6, // +z
        0, 2, 3, 0, 3, 1, // -z
    };
    for (std::size_t i = 0; i < kFaces.size(); i += 3)
        AppendOutwardTriangle(first + kFaces[i], first + kFaces[i + 1], first + kFaces[i + 2], centre,
                              vertices, indices);
}

Vec3 BoxCollider::ClosestPoint(Vec3 position) const {
    const Vec3 half = HalfExtents(Node().LossyScale());
    const Vec3 centre = WorldCenter();
    const Quat rotation = WorldRotation();
    // In the box's own axes the nearest point is found per axis: with half extents of 1, (3, 0.5,
    // -2) clamps to (1, 0.5, -1).
    const Vec3 local = Quat::Inverse(rotation) * (position - centre);
    const Vec3 clamped{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                       std::clamp(local.z, -half.z, half.z)};
    // A point inside is returned as given, without rounding from the trip through the rotation.
    if (clamped.Equals(local)) return position;
    return centre + rotation * clamped;
}

} // namespace engine
