#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A capsule around `center` along one of the object's own axes: `height` metres from end to end,
// caps included (a sphere when the height is under two radii). The radius grows with the larger of
// the other two axes of the node's lossy scale, the height with its own.
class CapsuleCollider : public Collider {
    RF_OBJECT(CapsuleCollider)

public:
    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("radius", radius);
        v("height", height);
        v("direction", direction);
    }

    float radius = 0.5f; // metres
    float height = 2.0f; // metres
    int direction = 1;   // 0, 1, 2: along the X, Y or Z axis (other values: Y)

    void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    Vec3 ClosestPoint(Vec3 position) const override;

private:
    struct Dimensions {
        int axis;
        float radius;
        float halfLength; // of the straight part
    };

    std::unique_ptr<btCollisionShape> CreateShape(Vec3 lossyScale) const override;
    std::uint64_t ShapeSignature() const override;
    Dimensions WorldDimensions(Vec3 lossyScale) const;
};

} // namespace engine
