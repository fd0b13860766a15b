#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace engine {

class NavMeshData;

// Which objects a surface bakes from: the whole scene, a volume, or its own object and descendants.
enum class CollectObjects { All, Volume, Children };
// What shapes the surface: the visible meshes or the physics colliders.
enum class NavMeshCollectGeometry { RenderMeshes, PhysicsColliders };

template <>
struct EnumNames<CollectObjects> {
    static constexpr std::array<EnumEntry, 3> entries{{{"All", 0}, {"Volume", 1}, {"Children", 2}}};
};

template <>
struct EnumNames<NavMeshCollectGeometry> {
    static constexpr std::array<EnumEntry, 2> entries{{{"RenderMeshes", 0}, {"PhysicsColliders", 1}}};
};

// A walkable surface baked at run time from the colliders of the active objects it collects.
// While it is enabled and baked it answers the NavMesh queries.
class NavSurface : public Component {
    RF_OBJECT(NavSurface)

public:
    NavSurface();
    ~NavSurface() override;

    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("agentTypeID", agentTypeID);
        v("collectObjects", collectObjects);
        v("useGeometry", useGeometry);
        v("defaultArea", defaultArea);
    }

    int agentTypeID = 0;
    CollectObjects collectObjects = CollectObjects::All;
    NavMeshCollectGeometry useGeometry = NavMeshCollectGeometry::RenderMeshes;
    int defaultArea = 0; // 0 walkable, 1 not walkable, 2 jump; up to 31

    // Bakes now, on the calling thread, replacing the previous result.
    void BuildNavMesh();
    // Forgets the baked polygons; the surface leaves the queries.
    void RemoveData();
    bool HasData() const { return data_ != nullptr; }
    // The baked polygons the queries search; nullptr before a bake.
    NavMeshData* Data() const { return data_.get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void CollectTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices);
    void WarnOnce(bool& warned, const char* text);

    std::unique_ptr<NavMeshData> data_;
    bool listed_ = false; // in the queries' list of live surfaces
    bool warnedGeometry_ = false;
    bool warnedVolume_ = false;
};

} // namespace engine
