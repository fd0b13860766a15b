// Costs of a level of the real content: one frame of a full level in play, and one warm-up.

#include "game/GameTypes.h"
#include "game/flow/CoreController.h"
#include "game/food/ItemsController.h"
#include "game/food/SpawnItem.h"
#include "game/level/Section.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr std::int64_t kFourTeamsLevel = 12; // three AI teams
constexpr const char* kArena = "sections/Courtyard";
constexpr std::size_t kFullLevelItems = 60;
// Below this many items the level is topped up again, outside the timing.
constexpr std::size_t kRefillBelow = 50;

// The game's log lines would drown the figures.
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

// The game scene of the real content, past its first frame. The scene goes before the content: its
// OnDestroy hooks may still read templates.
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
    }

    CoreController& core() { return *core_; }

    void Frame() {
        engine::UpdateInput();
        scene_.Frame(kStep);
    }
    void Warmup() {
        core_->debugForcedLevel = {arena_};
        core_->Warmup(kFourTeamsLevel);
    }
    // A level in play with four teams, every spawner running and the arena full of food.
    void StartFullLevel() {
        Warmup();
        Frame();
        core_->Go();
        Frame();
        Refill();
    }
    // The fountains throw until the arena holds a full level's items; they settle for a second.
    void Refill() {
        ItemsController& items = *core_->itemsController;
        while (items.AllItems.size() < kFullLevelItems)
            ThrowFromFountains(kFullLevelItems - items.AllItems.size());
        for (int i = 0; i < 60; ++i)
            Frame();
    }
    bool NeedsRefill() const {
        return core_->winnerPrincess.IsSet() || core_->itemsController->AllItems.size() < kRefillBelow;
    }

private:
    void ThrowFromFountains(std::size_t count) {
        bool threw = false;
        for (const engine::Ref<SpawnItem>& spawner : core_->itemsController->AllSpawnItem) {
            if (count == 0) return;
            if (!spawner->AlwaysSpawn) continue;
            spawner->CreateRandomItem();
            threw = true;
            --count;
        }
        if (!threw) throw std::logic_error("the arena has no fountain");
    }

    SilentLog log_;
    engine::AssetDatabase content_{RF_SOURCE_DIR "/content"};
    engine::Scene scene_;
    engine::Ref<CoreController> core_;
    engine::Ref<Section> arena_;
};

void BM_FrameOfAFullLevel(benchmark::State& state) {
    Game game;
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
    Game game;
    for (auto _ : state) {
        game.Warmup();
        game.Frame();
    }
    state.counters["teams"] = static_cast<double>(game.core().AllPrincess.size());
}
BENCHMARK(BM_WarmupAndItsFrame)->Unit(benchmark::kMillisecond);

} // namespace
