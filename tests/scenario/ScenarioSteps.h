#pragma once

// Steps the level scenarios share: where a runner stands and how fast it goes, burgers made the way a
// spawner makes them, burgers handed to a runner through its contact sensor, and a finger that drags.

#include <cmath>
#include <vector>

#include "game/characters/AI.h"
#include "game/characters/BodyCharacterController.h"
#include "game/characters/Character.h"
#include "game/characters/Player.h"
#include "game/flow/CoreController.h"
#include "game/flow/CoreDef.h"
#include "game/food/ItemFood.h"
#include "game/food/ItemHandler.h"
#include "game/food/ItemsCharacter.h"
#include "game/food/ItemsController.h"
#include "game/level/DropZone.h"
#include "game/princess/Princess.h"
#include "platform/core/Time.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Scene.h"
#include "tests/support/Scenario.h"

namespace steps {

// The level with three AI teams, played on the arena with six drop zones.
constexpr std::int64_t kThreeAITeamsLevel = 12;
constexpr const char* kSixZoneArena = "Courtyard";

// The test world's screen is 1080 x 1920 pixels, origin bottom-left.
constexpr engine::Vec2 kScreenCentre{540, 960};
// Further than the joystick's radius (a fraction of the screen height), so every drag is at full tilt.
constexpr float kDragReach = 400;

inline Character& PlayerRunner(test::Scenario& s) {
    return *s.core().CurrentPlayer->character;
}

inline engine::Vec3 BodyPosition(const Character& runner) {
    return runner.bodyCharacterController->Node().Position();
}

inline engine::Vec3 BodyVelocity(const Character& runner) {
    return runner.bodyCharacterController->body->Velocity();
}

inline float HorizontalDistance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Only the runner under test moves: the AI runners stay where they are.
inline void HoldTheAIsStill(test::Scenario& s) {
    for (const engine::Ref<AI>& ai : s.core().AllAIs)
        ai->StopAI();
}

// A warmed-up level in play, with the AIs held still.
inline void StartWithStillAIs(test::Scenario& s, std::int64_t level = kThreeAITeamsLevel) {
    s.Warmup(level, kSixZoneArena);
    s.Go();
    HoldTheAIsStill(s);
}

// Free burgers, made and registered as a spawner makes them, stacked in the air above `at` (kinematic
// while free, so they stay there).
inline std::vector<engine::Ref<ItemFood>> MakeBurgers(test::Scenario& s, int count, engine::Vec3 at) {
    ItemsController& items = *s.core().itemsController;
    std::vector<engine::Ref<ItemFood>> burgers;
    for (int i = 0; i < count; ++i) {
        const engine::Ref<ItemFood> burger =
            engine::Scene::Instantiate(*s.core().def->items.template_, &items.dynamicCont->Node());
        burger->Node().SetPosition(at + engine::Vec3{0, 0.5f * static_cast<float>(i), 0});
        burger->InitItem({}, false);
        items.SpawnItem(burger);
        burgers.push_back(burger);
    }
    return burgers;
}

// Food nobody carries, for a princess to eat directly.
inline std::vector<engine::Ref<ItemFood>> FoodOutOfReach(test::Scenario& s, int count) {
    return MakeBurgers(s, count, {0, 40, 0});
}

// The runner's sensor touches each item, as a contact would.
inline void Touch(Character& runner, const engine::Ref<ItemFood>& item) {
    runner.itemsCharacter->itemHandler->onTryTakeItem.Invoke(item);
}

// New burgers touched by the runner, then time for their flights to the stack to end.
inline std::vector<engine::Ref<ItemFood>> GiveLandedBurgers(test::Scenario& s, Character& runner, int count) {
    const std::vector<engine::Ref<ItemFood>> burgers =
        MakeBurgers(s, count, BodyPosition(runner) + engine::Vec3{0, 4, 0});
    for (const engine::Ref<ItemFood>& burger : burgers)
        Touch(runner, burger);
    s.RunFor(0.25f);
    return burgers;
}

// The finger lands mid-screen and slides beyond the joystick's radius towards `direction` (screen
// right, screen up), where it stays down.
inline void Drag(test::Scenario& s, engine::Vec2 direction) {
    const float length = direction.Magnitude();
    s.touches().Down(kScreenCentre).MoveTo(kScreenCentre + direction * (kDragReach / length));
}

// A drag towards a point of the arena: screen right is world +x, screen up is world +z.
inline void DragTowards(test::Scenario& s, const Character& runner, engine::Vec3 target) {
    const engine::Vec3 from = BodyPosition(runner);
    Drag(s, {target.x - from.x, target.z - from.z});
}

// Runs single frames of `step` until `done` holds or `maxSeconds` have passed; true when it held.
template <class Done>
bool RunUntil(test::Scenario& s, Done done, float maxSeconds, float step = test::Scenario::kStep) {
    const float end = engine::Time::Now() + maxSeconds;
    while (engine::Time::Now() < end) {
        s.world().Frame(step);
        if (done()) return true;
    }
    return false;
}

} // namespace steps
