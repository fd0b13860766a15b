// The CPU cost of preparing one frame's draws for a full level of the real content (four teams, every
// spawner running, 60 burgers), and the number of draw calls that frame needs.

#include "game/GameTypes.h"
#include "game/flow/CoreController.h"
#include "game/food/ItemsController.h"
#include "game/food/SpawnItem.h"
#include "game/level/Section.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr std::int64_t kFourTeamsLevel = 12; // three AI teams
constexpr const char* kArena = "sections/Courtyard";
constexpr std::size_t kFullLevelItems = 60;
constexpr std::size_t kRefillBelow = 50; // topped up again, outside the timing

class SilentLog : public engine::LogSink {
public:
    SilentLog() : previous_(engine::Debug::SetSink(this)) {}
    ~SilentLog() override { engine::Debug::SetSink(previous_); }
    SilentLog(const SilentLog&) = delete;
    SilentLog& operator=(const SilentLog&) = delete;
    void Write(const engine::LogLine&) override {}

private:
    engine::LogSink* previous_;
};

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

// The game scene of the real content with a level in play and the arena full of food.
class Game {
public:
    Game() {
        RegisterGameTypes();
        engine::Random::InitState(1);
        content_.LoadAll();
        engine::SceneObject& game = content_.LoadScene("scenes/game", scene_);
        core_ = game.GetComponentInChildren<CoreController>();
        if (!core_.alive()) throw std::logic_error("the game scene has no CoreController");
        arena_ = content_.LoadTemplate(kArena).GetComponent<Section>();
        Frame();
        StartFullLevel();
    }

    void Frame() {
        engine::UpdateInput();
        scene_.Frame(kStep);
    }
    // Keeps the level full: tops the food up, or starts again once a princess has won.
    void KeepFull() {
        if (core_->winnerPrincess.IsSet())
            StartFullLevel();
        else if (Items() < kRefillBelow)
            Refill();
    }
    std::size_t Items() const { return core_->itemsController->AllItems.size(); }

private:
    void StartFullLevel() {
        core_->debugForcedLevel = {arena_};
        core_->Warmup(kFourTeamsLevel);
        Frame();
        core_->Go();
        Frame();
        Refill();
    }
    // The fountains throw until the arena holds a full level's items; they settle for a second.
    void Refill() {
        ItemsController& items = *core_->itemsController;
        while (Items() < kFullLevelItems)
            for (const engine::Ref<SpawnItem>& spawner : items.AllSpawnItem)
                if (spawner->AlwaysSpawn && Items() < kFullLevelItems) spawner->CreateRandomItem();
        for (int i = 0; i < 60; ++i)
            Frame();
    }

    SilentLog log_;
    engine::AssetDatabase content_{RF_SOURCE_DIR "/content"};
    engine::Scene scene_;
    engine::Ref<CoreController> core_;
    engine::Ref<Section> arena_;
};

// The game runs between the timed preparations, so the level moves as in play.
void BM_PrepareFrameOfAFullLevel(benchmark::State& state) {
    Game game;
    auto backend = std::make_unique<CountingBackend>();
    CountingBackend& counts = *backend;
    engine::Renderer renderer(std::move(backend));
    renderer.SetContentRoot(RF_SOURCE_DIR "/content");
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
