#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Vec3.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace engine {

class NavSurface;

// The navigation of one scene: its live surfaces, queried together. NavMesh's static queries ask the
// current scene's.
class NavWorld final : public SceneSystem {
public:
    // The scene's navigation, created on first use.
    static NavWorld& Of(Scene& scene);

    // As NavMesh::CalculatePath and NavMesh::SamplePosition, over this scene's surfaces.
    bool CalculatePath(Vec3 source, Vec3 target, NavMeshPath& path) const;
    bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance) const;

    // Surfaces join while they are enabled and baked; the newest answers first among equals.
    void Add(NavSurface& surface);
    void Remove(const NavSurface& surface);
    std::size_t SurfaceCount() const { return surfaces_.size(); }

private:
    struct Mapped;
    Mapped MapOntoSurfaces(Vec3 point, Vec3 halfExtents) const;

    std::vector<Ref<NavSurface>> surfaces_;
};

} // namespace engine
