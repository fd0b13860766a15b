#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/characters/BodyCharacterController.h"
#include "game/characters/Character.h"
#include "game/flow/CoreDef.h"
#include "game/food/ItemFood.h"
#include "game/food/ItemHandler.h"
#include "game/food/ItemsCharacter.h"
#include "game/food/ItemsController.h"
#include "game/food/SpawnItem.h"
#include "game/level/DropZone.h"
#include "game/level/DropZoneAllTeam.h"
#include "game/princess/Princess.h"
#include "platform/core/Vec3.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace test {

// A runner built in code: a root with its Character, ItemsCharacter and TeamHandler, and a body that
// moves, carries the contact sensor (a trigger sphere) and the stack base.
struct TestRunner {
    engine::Ref<Character> character;
    engine::Ref<ItemsCharacter> items;
    engine::Ref<ItemHandler> handler;
    engine::Ref<BodyCharacterController> controller;
    engine::Ref<engine::PhysicsBody> body;

    engine::SceneObject& Body() const { return body->GetSceneObject(); }
    engine::Vec3 StackBase() const { return items->stackController->Node().Position(); }
};

// A drop zone with the effects of four teams.
struct TestZone {
    engine::Ref<DropZone> zone;
    engine::Ref<DropZoneAllTeam> shared;
    std::vector<engine::Ref<engine::ParticleSystem>> effects;
};

// The rules and the objects food tests need, under a game root that provides the rules: the items'
// template, the registry, and builders of items, spawners, runners, princesses and zones. Timings
// are round so that tests can count frames: spawner waits without a random part, throws that freeze
// after 0.5 s.
class FoodArena {
public:
    static constexpr int kTeams = 4;

    explicit FoodArena(TestWorld& world);

    // A free item at rest at position, registered in the registry, with no spawner.
    engine::Ref<ItemFood> Item(engine::Vec3 position = {}, bool good = true);
    engine::Ref<SpawnItem> Spawner(const std::string& name, engine::Vec3 position, bool alwaysSpawn);
    // Set up for its team (with the registry and its princess), standing still at position.
    TestRunner Runner(const std::string& name, int team, engine::Vec3 position,
                      engine::Ref<Princess> princess, bool isPlayer = false);
    engine::Ref<Princess> PrincessOf(int team, engine::Vec3 position = {0, 0, 10});
    TestZone Zone(const std::string& name, engine::Vec3 position);
    // A wide floor whose top is at y = 0.
    void Floor();

    CoreDef& def() { return *def_; }
    engine::Colour TeamColour(int team) const;

    engine::SceneObject& game;
    engine::SceneObject& dynamic;
    engine::Ref<ItemsController> controller;

private:
    engine::SceneObject& Create(const std::string& name, engine::SceneObject& parent);

    TestWorld& world_;
    std::unique_ptr<CoreDef> def_ = std::make_unique<CoreDef>();
    std::array<std::unique_ptr<engine::Material>, kTeams> materials_;
    std::unique_ptr<engine::SceneObject> goodBurger_;
    std::unique_ptr<engine::SceneObject> badBurger_;
};

// The hash of the item's trigger, for counting squashes.
int StretchSquashTimes(const engine::Ref<ItemFood>& item);

// Frames until every flight to a stack (0.2 s) has ended.
void LetFlightsEnd(TestWorld& world);

} // namespace test
