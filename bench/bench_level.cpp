// Costs of a level of the real content: one frame of a full level in play, and one warm-up.

#include "bench/FullLevel.h"
#include "platform/nav/NavBakeCache.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

namespace {

using bench::FullLevel;

void BM_FrameOfAFullLevel(benchmark::State& state) {
    FullLevel game;
    game.StartFullLevel();
    std::size_t items = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        game.Frame();
        if (game.NeedsRefill()) {
            state.PauseTiming();
            if (game.core().winnerPrincess.IsSet())
                game.StartFullLevel();
            else
                game.Refill();
            state.ResumeTiming();
        }
        items += game.core().itemsController->AllItems.size();
        ++frames;
    }
    state.counters["items"] = static_cast<double>(items) / static_cast<double>(frames);
    state.counters["teams"] = static_cast<double>(game.core().AllPrincess.size());
}
// A fixed number of frames from a seeded level: every run plays the very same game.
BENCHMARK(BM_FrameOfAFullLevel)->Unit(benchmark::kMicrosecond)->Iterations(4000);

void BM_WarmupAndItsFrame(benchmark::State& state) {
    FullLevel game;
    for (auto _ : state) {
        game.Warmup();
        game.Frame();
    }
    state.counters["teams"] = static_cast<double>(game.core().AllPrincess.size());
}
BENCHMARK(BM_WarmupAndItsFrame)->Unit(benchmark::kMillisecond);

// A warm-up of each authored arena once its section was baked (the first warm-up is outside the
// timing), with its first frame; and the first warm-up, the bake cache emptied before each.
void WarmupOfArena(benchmark::State& state, const char* arena, bool firstBake) {
    FullLevel game(arena);
    game.Warmup();
    game.Frame();
    for (auto _ : state) {
        if (firstBake) engine::NavBakeCache::Clear();
        game.Warmup();
        game.Frame();
    }
}
BENCHMARK_CAPTURE(WarmupOfArena, Courtyard, "sections/Courtyard", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WarmupOfArena, Kitchen, "sections/Kitchen", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WarmupOfArena, Market, "sections/Market", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WarmupOfArena, Meadow, "sections/Meadow", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WarmupOfArena, Garden, "sections/Garden", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WarmupOfArena, Orchard, "sections/Orchard", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WarmupOfArena, CourtyardFirstBake, "sections/Courtyard", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WarmupOfArena, KitchenFirstBake, "sections/Kitchen", true)->Unit(benchmark::kMillisecond);

} // namespace
