#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vec3.h"
#include "platform/nav/NavBakeCache.h"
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

    // Bakes now, on the calling thread, replacing the previous result. A failed bake keeps the previous
    // surface and says why in one line.
    void BuildNavMesh();
    // The same bake, saying nothing of its outcome: the status tells the caller, who reports it in its
    // own terms (Describe). A surface set up wrongly (an unknown agent or area) is still an error line.
    NavBuildStatus TryBuildNavMesh();
    // What a bake of that status means for the surface, in a few words ("nothing to walk on").
    static std::string_view Describe(NavBuildStatus status);
    // For checks of content before it plays: why a surface of that agent type baked from root's own
    // colliders (as CollectObjects::Children collects them) would be refused, or "" when it would bake.
    static std::string BakeBoundsProblem(const SceneObject& root, int agentTypeID);
    // Forgets the baked polygons; the surface leaves the queries.
    void RemoveData();
    bool HasData() const { return data_ != nullptr; }
    // The baked polygons the queries search; nullptr before a bake.
    NavMeshData* Data() const { return data_.get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    // Says in an error line what stops any bake: an unknown agent type or area.
    bool CheckSetUp() const;
    // The bake of a surface set up rightly, without a word of its outcome.
    NavBuildStatus Bake();
    void CollectTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices);
    // The world-space triangles of the enabled colliders of root's active hierarchy, appended.
    static void AppendColliderTriangles(const SceneObject& root, std::vector<Vec3>& vertices,
                                        std::vector<int>& indices);
    void WarnOnce(bool& warned, const char* text);

    std::unique_ptr<NavMeshData> data_;
    bool listed_ = false; // in the queries' list of live surfaces
    bool warnedGeometry_ = false;
    bool warnedVolume_ = false;
};

} // namespace engine
