#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A ball around `center`; its radius grows with the largest axis of the node's lossy scale.
class SphereCollider : public Collider {
    RF_OBJECT(SphereCollider)

public:
    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("radius", radius);
    }

    float radius = 0.5f; // metres

    void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    Vec3 ClosestPoint(Vec3 position) const override;

private:
    std::unique_ptr<btCollisionShape> CreateShape(Vec3 lossyScale) const override;
    std::uint64_t ShapeSignature() const override;
    float WorldRadius(Vec3 lossyScale) const;
};

} // namespace engine
