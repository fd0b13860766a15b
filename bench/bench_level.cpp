// Costs of a level of the real content: one frame of a full level in play, and one warm-up.

#include "bench/FullLevel.h"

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
BENCHMARK(BM_FrameOfAFullLevel)->Unit(benchmark::kMicrosecond);

void BM_WarmupAndItsFrame(benchmark::State& state) {
    FullLevel game;
    for (auto _ : state) {
        game.Warmup();
        game.Frame();
    }
    state.counters["teams"] = static_cast<double>(game.core().AllPrincess.size());
}
BENCHMARK(BM_WarmupAndItsFrame)->Unit(benchmark::kMillisecond);

} // namespace
