/*
 * Keeps one process-wide seed and a generator derived from it, created on the first access;
 * setting a seed replaces both, and the readers go through the same accessor.
 */
#include "platform/core/RunSeed.h"

#include "platform/core/Random.h"
#include "platform/core/SeededGenerator.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {
namespace {

// Keeps the chain apart from the global source, which is seeded with the run's seed itself.
constexpr int kChainSalt = 0x2545f491;

struct State {
    int seed = 0;
    std::optional<SeededGenerator> chain;
};

int ClockSeed() {
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return static_cast<int>((ticks ^ (ticks >> 31)) & 0x7fffffffu);
}

State& Current() {
    static State state;
    // An empty chain marks the first use, so later calls keep the seed already drawn or set.
    if (!state.chain) {
        state.seed = ClockSeed();
        state.chain.emplace(state.seed ^ kChainSalt);
    }
    return state;
}

} // namespace

void RunSeed::Set(int seed) {
    State& state = Current();
    // Dropping the sign bit keeps the seed non-negative: -1 becomes 2147483647.
    state.seed = seed & 0x7fffffff;
    state.chain.emplace(state.seed ^ kChainSalt);
    Random::InitState(state.seed);
}

int RunSeed::Get() {
    return Current().seed;
}

int RunSeed::NextGeneratorSeed() {
    return Current().chain->Next();
}

} // namespace engine
