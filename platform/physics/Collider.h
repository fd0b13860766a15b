#pragma once

#include <vector>

#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class PhysicsBody;

// Base of the shapes of the physics world. A collider belongs to the body on its own object or on
// the nearest ancestor; without one it is static. A trigger reports entries instead of colliding.
class Collider : public Component {
public:
    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("isTrigger", isTrigger);
        v("center", center);
    }

    bool isTrigger = false;
    Vec3 center; // offset of the shape in the object's own space

    // The body this collider moves with; empty for a static collider.
    Ref<PhysicsBody> AttachedBody() const;

    // The shape's surface as world-space triangles, appended (navigation bakes read this).
    virtual void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const = 0;
};

} // namespace engine
