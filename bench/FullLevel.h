#pragma once

// The game scene of the real content with a full level in play, shared by the benchmarks that need
// one: four teams on Courtyard, every spawner running and the arena full of food.

#include "game/GameTypes.h"
#include "game/flow/CoreController.h"
#include "game/food/ItemsController.h"
#include "game/food/SpawnItem.h"
#include "game/level/Section.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/RunSeed.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace bench {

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

// The scene goes before the content: its OnDestroy hooks may still read templates.
class FullLevel {
public:
    explicit FullLevel(const char* arena = kArena) {
        RegisterGameTypes();
        engine::RunSeed::Set(1); // the same game every run
        content_.LoadAll();
        engine::SceneObject& game = content_.LoadScene("scenes/game", scene_);
        core_ = game.GetComponentInChildren<CoreController>();
        if (!core_.alive()) throw std::logic_error("the game scene has no CoreController");
        arena_ = content_.LoadTemplate(arena).GetComponent<Section>();
        Frame();
    }

    CoreController& core() { return *core_; }
    std::size_t Items() const { return core_->itemsController->AllItems.size(); }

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
        while (Items() < kFullLevelItems)
            ThrowFromFountains(kFullLevelItems - Items());
        for (int i = 0; i < 60; ++i)
            Frame();
    }
    bool NeedsRefill() const { return core_->winnerPrincess.IsSet() || Items() < kRefillBelow; }
    // Keeps the level full, outside the timing: tops the food up, or starts again once a princess won.
    void KeepFull() {
        if (core_->winnerPrincess.IsSet())
            StartFullLevel();
        else if (Items() < kRefillBelow)
            Refill();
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

} // namespace bench
