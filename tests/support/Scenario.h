#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/input/ScriptedTouchSource.h"
#include "platform/scene/Ref.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestWorld.h"

class CoreController;

namespace engine {
class UpdateHook;
}

namespace test {

// The real game headless: loads content/ and the game scene, warms up a level, presses play, and
// drives scripted touches through the same input path a finger uses, at a fixed step.
class Scenario {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    Scenario();

    TestWorld& world() { return world_; }
    CoreController& core() { return *core_; }
    engine::ScriptedTouchSource& touches() { return *touches_; }
    const std::shared_ptr<engine::ScriptedTouchSource>& touchSource() const { return touches_; }

    // Warms up the level; with a section name ("Courtyard"), that arena is played instead of the drawn one.
    void Warmup(std::int64_t levelIdx, const std::string& section = "");
    void Go();
    void Frames(int count) { world_.Frames(count, kStep); }
    void RunFor(float seconds) { world_.RunFor(seconds, kStep); }
    // Runs until the level has ended or the time is up; true when it ended.
    bool RunUntilLevelEnds(float maxSeconds);

    const TempDataFolder& dataFolder() const { return dataFolder_; }

private:
    TempDataFolder dataFolder_; // first: the saved data of the game scene goes here, never to $HOME
    TestWorld world_;
    std::shared_ptr<engine::ScriptedTouchSource> touches_;
    engine::Ref<CoreController> core_;
    engine::Ref<engine::UpdateHook> hook_; // runs the warm-up inside a frame
};

} // namespace test
