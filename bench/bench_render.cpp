// The CPU cost of preparing one frame's draws for a full level of the real content (four teams, every
// spawner running, 60 burgers), and the number of draw calls that frame needs.

#include "bench/FullLevel.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Takes the frame as a GPU back end would and keeps its figures.
class CountingBackend final : public engine::RenderBackend {
public:
    bool Draws() const override { return true; }
    void Draw(const engine::RenderFrame& frame) override {
        drawCalls = frame.DrawCallCount();
        instances = frame.InstanceCount();
    }
    std::size_t DrawCalls() const override { return drawCalls; }

    std::size_t drawCalls = 0;
    std::size_t instances = 0;
};

// The game runs between the timed preparations, so the level moves as in play.
void BM_PrepareFrameOfAFullLevel(benchmark::State& state) {
    bench::FullLevel game;
    game.StartFullLevel();
    auto backend = std::make_unique<CountingBackend>();
    CountingBackend& counts = *backend;
    engine::Renderer renderer(std::move(backend));
    renderer.Render(); // every batch of the level seen once
    std::size_t calls = 0, maxCalls = 0, instances = 0, items = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Frame();
        game.KeepFull();
        state.ResumeTiming();
        renderer.Render();
        calls += counts.drawCalls;
        maxCalls = std::max(maxCalls, counts.drawCalls);
        instances += counts.instances;
        items += game.Items();
        ++frames;
    }
    const auto perFrame = [&](std::size_t total) {
        return static_cast<double>(total) / static_cast<double>(frames);
    };
    state.counters["draw_calls"] = perFrame(calls);
    state.counters["draw_calls_max"] = static_cast<double>(maxCalls);
    state.counters["instances"] = perFrame(instances);
    state.counters["items"] = perFrame(items);
}
BENCHMARK(BM_PrepareFrameOfAFullLevel)->Unit(benchmark::kMicrosecond);

} // namespace
