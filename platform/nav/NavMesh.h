#pragma once

#include <vector>

#include "platform/core/Vec3.h"

namespace engine {

class NavSurface;

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A planned route: the string-pulled corners from the start (mapped onto the surface) to the target
// or, for a partial path, to the reachable point nearest the target. Empty when invalid.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vec3> corners;
};

struct NavMeshHit {
    Vec3 position;
    float distance = 0.0f;
    bool hit = false;
};

// Queries over every live navigation surface of the current scene (its NavWorld) at once. Surfaces are not
// connected to each other: a path stays on the surface its start is mapped onto.
class NavMesh {
public:
    // True for a complete or partial path. The corners' storage is reused: once it has grown to the
    // longest path, a query allocates nothing.
    static bool CalculatePath(Vec3 source, Vec3 target, NavMeshPath& path);
    // The nearest point of the surfaces within maxDistance of source, favouring the surface directly
    // below or above it. Walls between the two do not matter.
    static bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance);

private:
    friend class NavSurface;

    // Surfaces join while they are enabled and baked; the newest answers first among equals.
    static void Add(NavSurface& surface);
    static void Remove(const NavSurface& surface);
};

} // namespace engine
