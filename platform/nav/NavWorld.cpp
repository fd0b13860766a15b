#include "platform/nav/NavWorld.h"

#include "platform/nav/NavAgentSettings.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavSurface.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Start and end of a path are mapped onto a surface within one runner's width and height.
constexpr Vec3 PathSearchBox() {
    constexpr NavAgentSettings runner{};
    return {2.0f * runner.radius, runner.height, 2.0f * runner.radius};
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

} // namespace

struct NavWorld::Mapped {
    NavMeshData* data = nullptr;
    NavPoint point;
};

NavWorld& NavWorld::Of(Scene& scene) {
    return scene.SystemOf<NavWorld>();
}

// The best point of all live surfaces within the box, ranked as one surface ranks its own polygons;
// among equals the newest surface wins.
NavWorld::Mapped NavWorld::MapOntoSurfaces(Vec3 point, Vec3 halfExtents) const {
    Mapped best;
    float bestRank = kInfinity;
    for (auto it = surfaces_.rbegin(); it != surfaces_.rend(); ++it) {
        const NavSurface* surface = it->TryGet();
        NavMeshData* data = surface ? surface->Data() : nullptr;
        NavPoint found;
        if (!data || !data->FindNearest(point, halfExtents, found)) continue;
        if (const float rank = data->Rank(point, found); rank < bestRank) {
            bestRank = rank;
            best = {data, found};
        }
    }
    return best;
}

bool NavWorld::CalculatePath(Vec3 source, Vec3 target, NavMeshPath& path) const {
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    const Mapped start = MapOntoSurfaces(source, PathSearchBox());
    if (!start.data) return false;
    Mapped end = MapOntoSurfaces(target, PathSearchBox());
    if (!end.data) return false;
    // Surfaces are not linked: a target on another surface is unreachable, so the path heads for the
    // point of the start's surface nearest to it.
    const bool elsewhere = end.data != start.data;
    if (elsewhere && !start.data->FindNearestAnywhere(end.point.position, end.point)) return false;
    path.status = start.data->FindPath(start.point, end.point, elsewhere, path.corners);
    return path.status != NavMeshPathStatus::PathInvalid;
}

bool NavWorld::SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance) const {
    hit = {{kInfinity, kInfinity, kInfinity}, kInfinity, false};
    if (!(maxDistance >= 0.0f)) return false;
    const Mapped nearest = MapOntoSurfaces(source, {maxDistance, maxDistance, maxDistance});
    if (!nearest.data) return false;
    // The search box holds its corners too; the answer must lie within the sphere.
    const float distance = Vec3::Distance(source, nearest.point.position);
    if (distance > maxDistance) return false;
    hit = {nearest.point.position, distance, true};
    return true;
}

void NavWorld::Add(NavSurface& surface) {
    surfaces_.emplace_back(&surface);
}

void NavWorld::Remove(const NavSurface& surface) {
    std::erase_if(surfaces_, [&](const Ref<NavSurface>& s) { return s.Handle() == surface.Handle(); });
}

} // namespace engine
