#pragma once

#include <vector>

#include "platform/core/Vec3.h"
#include "platform/physics/Collider.h"

namespace engine {

// Triangles of static level geometry, in the object's own space (moved by `center`, scaled by the
// node's lossy scale). It has no volume: a dynamic body leaves it out; kinematic bodies may carry it.
// The shape is rebuilt when either list is replaced or resized, not when edited in place.
class MeshCollider : public Collider {
    RF_OBJECT(MeshCollider)

public:
    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("vertices", vertices);
        v("triangles", triangles);
    }

    std::vector<Vec3> vertices;
    std::vector<int> triangles; // three vertex indices per triangle

    void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    // The nearest point of the surface (a mesh has no inside).
    Vec3 ClosestPoint(Vec3 position) const override;

private:
    std::unique_ptr<btCollisionShape> CreateShape(Vec3 lossyScale) const override;
    std::uint64_t ShapeSignature() const override;
    bool ValidTriangle(std::size_t first) const;
};

} // namespace engine
