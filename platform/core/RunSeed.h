#pragma once

namespace engine {

// The one seed a run is played from. Everything random in play derives from it: the engine's global
// random source and the seeds of the generators the game creates (the level generator's chain, the
// cohort draw). The executable sets it from --seed; without that it is drawn from the clock on first
// use, so players get a new game each time and any run can still be repeated from its printed seed.
struct RunSeed {
    // Restarts the run's randomness from seed: reseeds the global source and the chain of seeds.
    static void Set(int seed);
    // The run's seed, non-negative.
    static int Get();
    // The next seed of the chain: the same sequence for the same run seed.
    static int NextGeneratorSeed();
};

} // namespace engine
