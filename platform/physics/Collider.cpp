/*
 * Gives colliders their shared behaviour: joining and leaving the scene's physics world, finding
 * the body they move with and placing `center` in the world. The inPhysicsWorld_ flag decides how
 * AttachedBody and LeavePhysicsWorld act. Concrete shapes also get two tools: Digest hashes their
 * fields into a signature, and AppendRoundTriangles tessellates spheres and capsules, passing its
 * triangles through AppendOutwardTriangle to settle their winding.
 */
#include "platform/physics/Collider.h"

#include "platform/core/BitCast.h"
#include "platform/core/Mathf.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Tessellation of round shapes for the navigation bake: around the axis, and per half sphere.
constexpr int kRoundSegments = 16;
constexpr int kRoundRings = 4;

Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    const Vec3 ab = b - a;
    const float length = ab.SqrMagnitude();
    // A sphere's core segment has both ends in one place, and the division below would then be by
    // zero.
    if (length <= 0.0f) return a;
    return a + ab * std::clamp(Vec3::Dot(p - a, ab) / length, 0.0f, 1.0f);
}

} // namespace

// A registered collider asks the world for its body. Before registration, or without a scene or
// world, the hierarchy is searched instead.
Ref<PhysicsBody> Collider::AttachedBody() const {
    if (inPhysicsWorld_) {
        Scene* scene = GetSceneObject().GetScene();
        if (PhysicsWorld* world = scene ? scene->GetSystem<PhysicsWorld>() : nullptr)
            return world->AttachedBodyOf(*this);
    }
    return GetComponentInParent<PhysicsBody>();
}

Vec3 Collider::ClosestPoint(Vec3) const {
    return WorldCenter();
}

Vec3 Collider::WorldCenter() const {
    return Node().TransformPoint(center);
}

Quat Collider::WorldRotation() const {
    return Node().Rotation();
}

void Collider::OnEnable() {
    if (Scene* scene = GetSceneObject().GetScene()) PhysicsWorld::Of(*scene).Register(*this);
}

void Collider::OnDisable() {
    LeavePhysicsWorld();
}

void Collider::OnDestroy() {
    LeavePhysicsWorld();
}

// Both OnDisable and OnDestroy end up here, and the flag makes the second call do nothing. It is
// cleared even when the scene or its world is already gone.
void Collider::LeavePhysicsWorld() {
    if (!inPhysicsWorld_) return;
    Scene* scene = GetSceneObject().GetScene();
    if (PhysicsWorld* world = scene ? scene->GetSystem<PhysicsWorld>() : nullptr) world->Unregister(*this);
    inPhysicsWorld_ = false;
}

std::unique_ptr<btCollisionShape> Collider::CreateShape(Vec3) const {
    return nullptr;
}

std::uint64_t Collider::Digest(std::initializer_list<std::uint64_t> values) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const std::uint64_t value : values) {
        hash ^= value;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Chains the values: the hash so far and the bits of the next float go through the integer
// overload, so order matters. Bits are compared, not values, so 0.0f and -0.0f give different
// digests.
std::uint64_t Collider::Digest(std::initializer_list<float> values) {
    std::uint64_t hash = 0;
    for (const float value : values)
        hash = Digest({hash, std::uint64_t{std::bit_cast<std::uint32_t>(value)}});
    return hash;
}

void Collider::AppendOutwardTriangle(int a, int b, int c, Vec3 inside, const std::vector<Vec3>& vertices,
                                     std::vector<int>& indices) {
    const Vec3 p = vertices[a], q = vertices[b], r = vertices[c];
    // The cross product is the normal given by the order a, b, c. If it points back towards
    // `inside`, swapping b and c reverses the winding.
    const bool outward = Vec3::Dot(Vec3::Cross(q - p, r - p), (p + q + r) / 3.0f - inside) >= 0.0f;
    indices.insert(indices.end(), {a, outward ? b : c, outward ? c : b});
}

// Rings of vertices from the top pole down to the bottom one; the two equators are apart by the
// straight part. Each triangle is then turned to face away from the capsule's core segment.
void Collider::AppendRoundTriangles(Vec3 centre, Quat rotation, int axis, float radius, float halfLength,
                                    std::vector<Vec3>& vertices, std::vector<int>& indices) {
    // Axis 0 gives up, side, front = X, Y, Z; axis 1 gives Y, X, Z; axis 2 gives Z, X, Y. The
    // middle case is mirrored against the others, so winding can't be taken from the vertex order
    // alone.
    Vec3 up, side, front;
    (axis == 0 ? up.x : axis == 2 ? up.z : up.y) = 1.0f;
    (axis == 0 ? side.y : side.x) = 1.0f;
    (axis == 2 ? front.y : front.z) = 1.0f;
    const Vec3 top = centre + rotation * (up * halfLength);
    const Vec3 bottom = centre - rotation * (up * halfLength);
    const auto ringPoint = [&](float latitude, float longitude, float offset) {
        const Vec3 local =
            up * (offset + radius * std::cos(latitude)) +
            (side * std::cos(longitude) + front * std::sin(longitude)) * (radius * std::sin(latitude));
        return centre + rotation * local;
    };

    // The list may already hold other shapes' vertices, so the indices below start from here.
    const int first = static_cast<int>(vertices.size());
    vertices.push_back(centre + rotation * (up * (halfLength + radius)));
    int rings = 0;
    // The poles are single vertices, so k runs from 1 to 7. Latitude is the angle from the top
    // pole, with the equator at k = 4. A sphere gets 7 rings and 7 * 16 + 2 = 114 vertices; a
    // capsule gets 8 rings and 130.
    for (int k = 1; k < 2 * kRoundRings; ++k) {
        const float latitude = Mathf::PI * static_cast<float>(k) / (2.0f * kRoundRings);
        // The equator appears twice, once per half, unless there is no straight part.
        const int copies = k == kRoundRings && halfLength > 0.0f ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            const float offset =
                k < kRoundRings || (k == kRoundRings && copy == 0) ? halfLength : -halfLength;
            for (int s = 0; s < kRoundSegments; ++s)
                vertices.push_back(ringPoint(latitude, 2.0f * Mathf::PI * s / kRoundSegments, offset));
            ++rings;
        }
    }
    vertices.push_back(centre - rotation * (up * (halfLength + radius)));
    const int lastPole = static_cast<int>(vertices.size()) - 1;

    // Measuring from the nearest point of the core, not from the centre, gives a sideways
    // direction along the straight part, however long the capsule is.
    const auto inside = [&](int a, int b, int c) {
        return ClosestOnSegment(bottom, top, (vertices[a] + vertices[b] + vertices[c]) / 3.0f);
    };
    const auto triangle = [&](int a, int b, int c) {
        AppendOutwardTriangle(a, b, c, inside(a, b, c), vertices, indices);
    };
    // The modulo closes the ring: s = 16 lands on column 0 again.
    const auto ringVertex = [&](int ring, int s) {
        return first + 1 + ring * kRoundSegments + s % kRoundSegments;
    };
    // One column of the surface per turn: a triangle at the top pole, two for each gap between
    // rings, and one at the bottom pole.
    for (int s = 0; s < kRoundSegments; ++s) {
        triangle(first, ringVertex(0, s), ringVertex(0, s + 1));
        for (int ring = 0; ring + 1 < rings; ++ring) {
            triangle(ringVertex(ring, s), ringVertex(ring + 1, s), ringVertex(ring + 1, s + 1));
            triangle(ringVertex(ring, s), ringVertex(ring + 1, s + 1), ringVertex(ring, s + 1));
        }
        triangle(lastPole, ringVertex(rings - 1, s + 1), ringVertex(rings - 1, s));
    }
}

} // namespace engine
