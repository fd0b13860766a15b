#pragma once

#include "platform/core/Vec3.h"
#include "platform/physics/Collider.h"

namespace engine {

// A box around `center`, `size` metres along the object's own axes (scaled by the node's lossy scale).
class BoxCollider : public Collider {
    RF_OBJECT(BoxCollider)

public:
    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("size", size);
    }

    Vec3 size{1.0f, 1.0f, 1.0f};

    void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    Vec3 ClosestPoint(Vec3 position) const override;

private:
    std::unique_ptr<btCollisionShape> CreateShape(Vec3 lossyScale) const override;
    std::uint64_t ShapeSignature() const override;
    Vec3 HalfExtents(Vec3 lossyScale) const;
};

} // namespace engine
