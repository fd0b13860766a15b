#pragma once

#include "platform/core/Vec2.h"

namespace engine {

// The engine's global random source (xorshift128), seeded from the run's seed (RunSeed) on first use.
// The game never seeds it; only the engine's RunSeed and tests call InitState. Use SeededGenerator
// where results must repeat from a level's seed.
struct Random {
    static void InitState(int seed);

    // [min, max], both ends inclusive; the bounds are swapped when min > max.
    static float Range(float minInclusive, float maxInclusive);
    // [min, max); min when they are equal; (max, min] when min > max.
    static int Range(int minInclusive, int maxExclusive);
    // [0, 1], both ends inclusive.
    static float Value();
    // A point inside or on the unit circle, uniform by area.
    static Vec2 InsideUnitCircle();
};

} // namespace engine
