/*
 * Turns a vertex list and a list of index triples into a Bullet mesh shape, world-space triangles
 * or the nearest surface point. All three walks take whole triples only and pass them through
 * ValidTriangle first, so a bad index never reaches the vertex list. The Bullet shape is built
 * from scaled vertices without center, while the other two add center and go through the node's
 * transform.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/BitCast.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/TypeInfoImpl.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <cstdint>
#include <limits>

namespace engine {
namespace {

// Owns the triangles Bullet's mesh shape reads: they must outlive it, so they are built first.
struct TriangleStore {
    std::unique_ptr<btTriangleMesh> triangles;
};

class OwnedMeshShape final : private TriangleStore, public btBvhTriangleMeshShape {
public:
    // The base reads the stored pointer, since mesh is already emptied by the move.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : TriangleStore{std::move(mesh)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};

// The point of triangle abc nearest to p, by the Voronoi regions of its corners and edges.
Vec3 ClosestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vec3::Dot(ab, ap), d2 = Vec3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const float d3 = Vec3::Dot(ab, bp), d4 = Vec3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // Edge ab: d1 - d3 is its squared length. With a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0),
    // d1 is 4 and d3 is -12, so the result lies 4/16 along ab, at (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = Vec3::Dot(ab, cp), d6 = Vec3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Here p projects inside the triangle, and va, vb and vc are the unscaled weights of a, b and
    // c.
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

} // namespace

RF_OBJECT_IMPL(MeshCollider)

bool MeshCollider::ValidTriangle(std::size_t first) const {
    const auto count = static_cast<int>(vertices.size());
    // Callers must make sure that first + 2 is within the list.
    for (std::size_t k = first; k < first + 3; ++k)
        if (triangles[k] < 0 || triangles[k] >= count) return false;
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vec3 lossyScale) const {
    auto mesh = std::make_unique<btTriangleMesh>();
    bool skipped = triangles.size() % 3 != 0;
    // Seven indices give triangles at 0 and 3; the odd one at 6 only sets skipped.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (!ValidTriangle(i)) {
            skipped = true;
            continue;
        }
        const auto corner = [&](std::size_t k) {
            return ToBullet(Vec3::Scale(vertices[triangles[k]], lossyScale));
        };
        mesh->addTriangle(corner(i), corner(i + 1), corner(i + 2));
    }
    if (skipped)
        Debug::LogWarning(
            "Mesh collider triangles must be three valid vertex indices each; others are left out", this);
    // Without a usable triangle there is no shape at all, so callers must accept null.
    if (mesh->getNumTriangles() == 0) return nullptr;
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

// Hashes sizes and buffer addresses, not contents, so its cost doesn't grow with the mesh and an
// element edited in place leaves it unchanged.
std::uint64_t MeshCollider::ShapeSignature() const {
    const auto address = [](const void* p) { return std::uint64_t{std::bit_cast<std::uintptr_t>(p)}; };
    return Digest({std::uint64_t{vertices.size()}, std::uint64_t{triangles.size()}, address(vertices.data()),
                   address(triangles.data())});
}

void MeshCollider::AppendWorldTriangles(std::vector<Vec3>& out, std::vector<int>& indices) const {
    const SceneNode& node = Node();
    const Vec3 scale = node.LossyScale();
    const bool mirrored = scale.x * scale.y * scale.z < 0.0f; // a mirror turns the winding over
    const int first = static_cast<int>(out.size());
    // Unused vertices are appended too, which keeps one offset valid for all indices: with 8
    // points already in out, triangle 0,1,2 becomes 8,9,10, or 8,10,9 when mirrored.
    for (const Vec3& v : vertices)
        out.push_back(node.TransformPoint(center + v));
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (!ValidTriangle(i)) continue;
        indices.push_back(first + triangles[i]);
        indices.push_back(first + triangles[mirrored ? i + 2 : i + 1]);
        indices.push_back(first + triangles[mirrored ? i + 1 : i + 2]);
    }
}

Vec3 MeshCollider::ClosestPoint(Vec3 position) const {
    const SceneNode& node = Node();
    // Stays the answer when no triangle is valid.
    Vec3 nearest = WorldCenter();
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (!ValidTriangle(i)) continue;
        const auto corner = [&](std::size_t k) {
            return node.TransformPoint(center + vertices[triangles[k]]);
        };
        const Vec3 candidate = ClosestOnTriangle(position, corner(i), corner(i + 1), corner(i + 2));
        const float distance = (candidate - position).SqrMagnitude();
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

} // namespace engine
