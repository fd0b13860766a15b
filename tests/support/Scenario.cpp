#include "tests/support/Scenario.h"

#include "game/flow/CoreController.h"
#include "game/level/Section.h"
#include "platform/input/Input.h"
#include "platform/scene/UpdateHook.h"

#include <stdexcept>

namespace test {

Scenario::Scenario() : touches_(std::make_shared<engine::ScriptedTouchSource>()) {
    engine::AssetDatabase& content = world_.Content();
    content.LoadAll();
    engine::SceneObject& game = content.LoadScene("scenes/game", world_.scene());
    core_ = game.GetComponentInChildren<CoreController>();
    if (!core_.alive()) throw std::logic_error("the game scene has no CoreController");
    engine::Input::SetSource(touches_);
    hook_ = game.AddComponent<engine::UpdateHook>();
    world_.Frame(kStep); // the scene's first frame: every Start has run
}

void Scenario::Warmup(std::int64_t levelIdx, const std::string& section) {
    if (!section.empty()) {
        const engine::Ref<Section> arena = world_.ContentDatabase().Get<Section>("sections/" + section);
        if (!arena.alive()) throw std::logic_error("no section named " + section);
        core_->debugForcedLevel = {arena};
    }
    // Inside a frame's Update, as the game's own buttons do: the previous level's objects are gone
    // before the new ones meet them in a physics step.
    hook_->onUpdate = [this, levelIdx] { core_->Warmup(levelIdx); };
    world_.Frame(kStep);
    hook_->onUpdate = nullptr;
    world_.Frame(kStep);
}

void Scenario::Go() {
    const engine::Scene::CurrentScope current(world_.scene());
    core_->Go();
    world_.Frame(kStep);
}

bool Scenario::RunUntilLevelEnds(float maxSeconds) {
    const engine::Scene::CurrentScope current(world_.scene());
    const float end = engine::Time::Now() + maxSeconds;
    while (engine::Time::Now() < end) {
        world_.Frame(kStep);
        if (core_->winnerPrincess.IsSet()) return true;
    }
    return false;
}

} // namespace test
