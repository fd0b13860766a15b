// The quick bake every section gets keeps the careful bake's shapes on every authored arena: the
// runners reach every spawner, drop zone and spawn position from every spawn position, the surface
// covers the careful one's floor, and no region it is split into is thinner than a runner's radius.

#include "game/flow/CoreController.h"
#include "game/food/SpawnItem.h"
#include "game/level/DropZone.h"
#include "game/level/Section.h"
#include "game/level/SpawnPosition.h"
#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavSurface.h"
#include "platform/scene/Scene.h"
#include "tests/support/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Vec3;
using Polygons = std::vector<std::vector<Vec3>>;

constexpr float kSampleStep = 0.1f; // metres between the floor samples
// Up to one in fifty of the careful floor's samples may miss the quick surface before the test
// fails.
constexpr float kMinCoverage = 0.98f;

// The lookup's result is dereferenced unchecked, so agent type 0 has to exist before the first
// call.
const engine::NavAgentSettings& Runner() {
    return *engine::NavAgentSettings::Find(0);
}

std::vector<std::string> AuthoredArenas() {
    std::vector<std::string> names;
    // Each entry of the folder counts as an arena, named by its file name without the extension,
    // so a stray file there would be baked too.
    for (const auto& entry : std::filesystem::directory_iterator(test::SourceDir() / "content" / "sections"))
        names.push_back(entry.path().stem().string());
    // The directory iterator promises no order; sorting keeps the runs and their traces in the
    // same order everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

// In the XZ plane, a convex polygon wound either way.
bool Inside(const std::vector<Vec3>& polygon, float x, float z) {
    bool positive = false, negative = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec3& a = polygon[i];
        const Vec3& b = polygon[(i + 1) % polygon.size()];
        // The sign tells on which side of the edge a-b the point lies: for the edge (0,0) to (1,0)
        // a point at z = 1 gives 1, and one at z = -1 gives -1.
        const float cross = (b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x);
        positive = positive || cross > 0;
        negative = negative || cross < 0;
    }
    // Inside a convex polygon all the signs agree, whichever way it is wound. A zero counts as
    // neither sign, so a point on an edge is inside.
    return !(positive && negative);
}

// The mean height of the corners stands for the whole polygon, sloped or not. The polygon needs at
// least one corner, or this divides by zero.
float Height(const std::vector<Vec3>& polygon) {
    float sum = 0;
    for (const Vec3& v : polygon)
        sum += v.y;
    return sum / static_cast<float>(polygon.size());
}

// The half-metre band lets the two bakes differ a little in height, yet keeps floor on another
// level from counting as cover.
bool Covers(const Polygons& polygons, float x, float y, float z) {
    return std::any_of(polygons.begin(), polygons.end(), [&](const std::vector<Vec3>& p) {
        return std::abs(Height(p) - y) < 0.5f && Inside(p, x, z);
    });
}

// The share of the reference's floor samples that the other surface also covers.
float Coverage(const Polygons& reference, const Polygons& other) {
    int total = 0, covered = 0;
    for (const std::vector<Vec3>& p : reference) {
        // The bounding box starts from the first corner, so no reference polygon may be empty.
        float minX = p[0].x, maxX = p[0].x, minZ = p[0].z, maxZ = p[0].z;
        for (const Vec3& v : p) {
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
            minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
        }
        // Samples start at the next multiple of the step, not at the polygon's own edge: a minX of
        // 0.23 starts at 0.3. Polygons are thus sampled on roughly one common grid, and a sliver
        // between two grid lines may add no sample.
        for (float x = std::ceil(minX / kSampleStep) * kSampleStep; x <= maxX; x += kSampleStep)
            for (float z = std::ceil(minZ / kSampleStep) * kSampleStep; z <= maxZ; z += kSampleStep) {
                if (!Inside(p, x, z)) continue;
                ++total;
                covered += Covers(other, x, Height(p), z) ? 1 : 0;
            }
    }
    // A reference without a single sample scores 0, which fails the minimum instead of dividing by
    // zero.
    return total == 0 ? 0.0f : static_cast<float>(covered) / static_cast<float>(total);
}

// Holds plain values only, so one bake's results can be compared with another's after both
// scenarios are gone.
struct Baked {
    Polygons polygons;
    float thinnestRegion = 0;
    std::vector<Vec3> spawns;  // every runner spawn position of the arena
    std::vector<Vec3> targets; // spawners, drop zones and both kinds of spawn positions
    std::vector<std::string> unreachable;
};

// Warms the arena up in the real game, baked with the given settings or the usual ones.
Baked Bake(const std::string& arena, const std::optional<engine::NavBakeSettings>& settings) {
    test::Scenario s;
    // The override is global: it has to be in place before the warm-up bakes the arena, and it
    // stays until it is reset at the end of this function.
    engine::NavBakeSettings::Override(settings);
    s.Warmup(0, arena);
    // The static NavMesh queries below take no scene argument, so the arena's scene is made the
    // current one for them.
    const engine::Scene::CurrentScope current(s.world().scene());
    const Section& section = *s.core().CurrentSection;
    Baked baked;
    baked.polygons = section.navMesh->Data()->Polygons();
    baked.thinnestRegion = section.navMesh->Data()->ThinnestRegion();
    for (const engine::Ref<SpawnPosition>& p : section.spawnPosCharacter)
        baked.spawns.push_back(p->GetSceneObject().Node().Position());
    for (const engine::Ref<SpawnItem>& spawner : section.spawnItems)
        baked.targets.push_back(spawner->GetSceneObject().Node().Position());
    for (const engine::Ref<DropZone>& zone : section.dropZone)
        baked.targets.push_back(zone->GetSceneObject().Node().Position());
    for (const engine::Ref<SpawnPosition>& p : section.spawnPosPrincess)
        baked.targets.push_back(p->GetSceneObject().Node().Position());
    // The runner spawns are targets too, so 4 spawns and 10 other targets make 4 x 14 = 56 paths,
    // including each spawn to itself.
    baked.targets.insert(baked.targets.end(), baked.spawns.begin(), baked.spawns.end());
    for (const Vec3& from : baked.spawns)
        for (const Vec3& to : baked.targets) {
            engine::NavMeshHit hit;
            engine::NavMeshPath path;
            // A target may stand off the surface, so it is first moved to a surface point within
            // two runner heights, and the path leads there. A path that gets only part of the way
            // counts as unreachable.
            const bool reached = engine::NavMesh::SamplePosition(to, hit, 2 * Runner().height) &&
                                 engine::NavMesh::CalculatePath(from, hit.position, path) &&
                                 path.status == engine::NavMeshPathStatus::PathComplete;
            if (!reached)
                baked.unreachable.push_back("(" + std::to_string(from.x) + ", " + std::to_string(from.z) +
                                            ") to (" + std::to_string(to.x) + ", " + std::to_string(to.z) +
                                            ")");
        }
    engine::NavBakeSettings::Override(std::nullopt);
    return baked;
}

} // namespace

TEST(NavBakeQuality, EveryAuthoredArenaKeepsTheCarefulBakesReachAndFloorWithNoThinRegion) {
    const std::vector<std::string> arenas = AuthoredArenas();
    // Without a minimum, an empty list would skip the loop and pass.
    ASSERT_GE(arenas.size(), 4u);
    for (const std::string& arena : arenas) {
        SCOPED_TRACE(arena);
        const Baked careful = Bake(arena, engine::NavBakeSettings::Careful(Runner()));
        engine::NavBakeSettings usual = engine::NavBakeSettings::Usual(Runner());
        // The region check at the end reads the quick bake's figure, so measuring is switched on
        // for it; the careful bake's figure is not compared.
        usual.measureRegions = true;
        const Baked quick = Bake(arena, usual);
        // With no spawns no path would be tried, and the empty unreachable list would look like
        // success.
        ASSERT_FALSE(quick.spawns.empty());
        ASSERT_FALSE(quick.polygons.empty());
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(careful.unreachable.empty()) << "the careful bake: " << careful.unreachable.front();
        EXPECT_TRUE(quick.unreachable.empty())
            << quick.unreachable.size() << " unreachable, as " << quick.unreachable.front();
        // The check runs one way: quick floor beyond the careful one's is not counted against it.
        EXPECT_GE(Coverage(careful.polygons, quick.polygons), kMinCoverage);
        EXPECT_GE(quick.thinnestRegion, Runner().radius);
    }
}
