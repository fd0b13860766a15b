/*
 * Builds a small food arena in code, so tests can use runners, princesses, drop zones, spawners
 * and items without loading a scene. The constructor makes the item templates, the rules and the
 * team materials, then hangs a definition provider and the items controller on the Game object.
 * The other builders add objects below Game and wire their parts by hand. Build order matters
 * throughout: parts are attached first, and calls such as SetTeam, InitItem or waking an object
 * come after them.
 */
#include "tests/game/food/FoodFixtures.h"

#include "game/characters/TeamHandler.h"
#include "game/flow/CoreDefProvider.h"
#include "game/food/MoveToPosition.h"
#include "game/food/StackPositionsDynamic.h"
#include "game/level/SpawnPosition.h"
#include "platform/anim/AnimationDriver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Scene.h"
#include "toolkit/UI/UIIncrementableGauge.h"

#include <utility>

namespace test {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

namespace {

// Indexed by team id; the array size ties it to kTeams.
constexpr std::array<engine::Colour, FoodArena::kTeams> kColours{
    {{1, 0.3f, 0.35f}, {0.25f, 0.55f, 1}, {0.25f, 0.85f, 0.4f}, {1, 0.8f, 0.25f}}};

// For objects that are not in a scene yet, where the world's Create cannot be used. The reference
// is taken before the move and stays valid, because only ownership passes to the parent.
SceneObject& AdoptChild(SceneObject& parent, const std::string& name) {
    auto child = std::make_unique<SceneObject>(name);
    SceneObject& made = *child;
    parent.AdoptDetached(std::move(child));
    return made;
}

// The item template: a light body with a solid box, a pick-up sphere, a team circle and a mover.
std::unique_ptr<SceneObject> BuildBurger(const std::string& name, bool good) {
    auto root = std::make_unique<SceneObject>(name);
    const Ref<ItemFood> food = root->AddComponent<ItemFood>();
    food->goodFood = good;
    food->body = root->AddComponent<engine::PhysicsBody>();
    food->body->mass = 0.2f;
    // Kinematic, so forces and gravity do not move the item while this is set.
    food->body->isKinematic = true;
    root->AddComponent<engine::BoxCollider>()->size = {0.6f, 0.4f, 0.6f};
    food->anim = root->AddComponent<engine::AnimationDriver>();
    // Declares the trigger that StretchSquashTimes counts.
    food->anim->parameters.push_back({.name = "StretchSquash"});
    food->moveToPosition = root->AddComponent<MoveToPosition>();
    // The mover starts disabled, so an item stays where it is put until something sends it on a
    // flight.
    food->moveToPosition->SetEnabled(false);
    // The pick-up sphere sits on a child of its own, which the item refers to as its collider,
    // apart from the solid box on the root.
    SceneObject& pickup = AdoptChild(*root, "Pickup");
    const Ref<engine::SphereCollider> sphere = pickup.AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.6f;
    food->collider = pickup;
    food->cercleTeam = AdoptChild(*root, "TeamCircle").AddComponent<engine::SpriteRenderer>();
    return root;
}

} // namespace

// Both objects are created in the initialiser list, Game first, because Dynamic is parented to it.
FoodArena::FoodArena(TestWorld& world)
    : game(world.Create("Game")), dynamic(world.Create("Dynamic", &game.Node())), world_(world) {
    goodBurger_ = BuildBurger("Burger", true);
    badBurger_ = BuildBurger("BadBurger", false);
    ItemDef& items = def_->items;
    items.template_ = goodBurger_->GetComponent<ItemFood>();
    items.timerSpawnItem = 1;
    items.timerSpawnItemAlways = 1;
    // No random part is added, so spawn times can be predicted.
    items.timerSpawnItemRandomAdd = 0;
    items.timebeforeDisableRigidbody = 0.5f;
    items.forceImpulseUp = 1;
    // Equal minimum and maximum leave nothing to chance in the strength of the throw.
    items.minMaxForceImpulseDir = {0.4f, 0.4f};
    def_->stackBurgers = true;
    def_->princess.maxFood = 50;
    for (int t = 0; t < kTeams; ++t) {
        // One material serves all three slots of a team, so a test can tell teams apart by
        // material but not the parts of one team. The arena owns the materials; the definition
        // only points to them.
        materials_[static_cast<std::size_t>(t)] = std::make_unique<engine::Material>();
        TeamDef team;
        team.color = kColours[static_cast<std::size_t>(t)];
        team.materialCharacter = team.materialPrincess = team.materialPlatform =
            materials_[static_cast<std::size_t>(t)].get();
        def_->teams.push_back(team);
    }
    // A CoreBehaviour looks for its definition among its ancestors, so one provider here serves
    // everything built below Game.
    game.AddComponent<CoreDefProvider>()->coreDef = def_.get();
    controller = world.CreateWith<ItemsController>("Items", &game.Node());
    controller->dynamicCont = dynamic;
}

engine::Colour FoodArena::TeamColour(int team) const {
    return kColours[static_cast<std::size_t>(team)];
}

SceneObject& FoodArena::Create(const std::string& name, SceneObject& parent) {
    return world_.Create(name, &parent.Node());
}

// Copies the good or bad template into Dynamic, places the copy, initialises it and only then
// registers it with the controller, so the controller receives an item that is ready and in
// position.
Ref<ItemFood> FoodArena::Item(Vec3 position, bool good) {
    const Ref<ItemFood> item = engine::Scene::Instantiate(
        *(good ? goodBurger_ : badBurger_)->GetComponent<ItemFood>(), &dynamic.Node());
    item->Node().SetPosition(position);
    item->InitItem(nullptr, false);
    controller->SpawnItem(item);
    return item;
}

Ref<SpawnItem> FoodArena::Spawner(const std::string& name, Vec3 position, bool alwaysSpawn) {
    SceneObject& root = Create(name, game);
    root.Node().SetPosition(position);
    const Ref<SpawnItem> spawner = root.AddComponent<SpawnItem>();
    spawner->AlwaysSpawn = alwaysSpawn;
    SceneObject& spot = Create("SpawnPosition", root);
    // A local offset, so the spot follows the spawner: a spawner at (2, 0, 0) gives out items at
    // (2, 0.1, 0).
    spot.Node().SetLocalPosition({0, 0.1f, 0});
    spawner->spawnPosition = spot;
    spawner->cooldown = Create("Gauge", root).AddComponent<Toolkit::UI::UIIncrementableGauge>();
    return spawner;
}

// The root carries the game components, while the physics body, colliders and stack base sit on
// the Body child, which is the part that moves. Anything that needs the runner's place should
// therefore read it from the body.
TestRunner FoodArena::Runner(const std::string& name, int team, Vec3 position, Ref<Princess> princess,
                             bool isPlayer) {
    SceneObject& root = Create(name, game);
    root.Node().SetPosition(position);
    TestRunner runner;
    runner.character = root.AddComponent<Character>();
    runner.items = root.AddComponent<ItemsCharacter>();
    const Ref<TeamHandler> teamHandler = root.AddComponent<TeamHandler>();

    SceneObject& body = Create("Body", root);
    runner.body = body.AddComponent<engine::PhysicsBody>();
    // Without gravity a runner keeps its height even in a test that builds no floor.
    runner.body->useGravity = false;
    runner.body->constraints = engine::BodyConstraints::FreezeRotation;
    const Ref<engine::SphereCollider> solid = body.AddComponent<engine::SphereCollider>();
    // A radius of 0.4 around height 0.5 spans 0.1 to 0.9, so the solid sphere stays clear of a
    // floor at height 0.
    solid->radius = 0.4f;
    solid->center = {0, 0.5f, 0};
    runner.controller = body.AddComponent<BodyCharacterController>();
    runner.controller->body = runner.body;
    runner.handler = body.AddComponent<ItemHandler>();
    const Ref<engine::SphereCollider> sensor = Create("Sensor", body).AddComponent<engine::SphereCollider>();
    sensor->isTrigger = true;
    // Reaches 0.3 further than the solid sphere, so the runner senses things before bumping into
    // them.
    sensor->radius = 0.7f;
    sensor->center = {0, 0.5f, 0};
    SceneObject& stackBase = Create("StackBase", body);
    stackBase.Node().SetLocalPosition({0, 1.2f, 0});

    runner.items->itemHandler = runner.handler;
    // No spring and no lag: the column stands straight.
    runner.items->stackController = stackBase.AddComponent<StackPositionsDynamic>();
    runner.character->bodyCharacterController = runner.controller;
    runner.character->itemsCharacter = runner.items;
    runner.character->mover = body;
    runner.character->team = teamHandler;
    runner.character->isPlayer = isPlayer;
    // Comes last, once the character's references are wired, as it also hands over the items
    // controller and the princess.
    runner.character->SetTeam(team, controller, princess);
    return runner;
}

// Built inactive and woken once wired, as a princess reads her parts when she wakes.
Ref<Princess> FoodArena::PrincessOf(int team, Vec3 position) {
    SceneObject& root = Create("Princess" + std::to_string(team), game);
    root.SetActive(false);
    root.Node().SetPosition(position);
    const Ref<Princess> princess = root.AddComponent<Princess>();
    princess->team = root.AddComponent<TeamHandler>();
    princess->anim = root.AddComponent<engine::AnimationDriver>();
    princess->anim->parameters = {{.name = "Player", .type = engine::AnimParameterType::Bool},
                                  {.name = "Eat"},
                                  {.name = "Food", .type = engine::AnimParameterType::Float}};
    princess->moveWithPodium = root.AddComponent<MoveToPosition>();
    // Both movers of the princess start disabled, so she stays put until the game enables one.
    princess->moveWithPodium->SetEnabled(false);
    SceneObject& body = Create("Body", root);
    princess->moveToEndCinematic = body.AddComponent<MoveToPosition>();
    princess->moveToEndCinematic->SetEnabled(false);
    princess->renderer = body.AddComponent<engine::SkinnedMeshRenderer>();
    princess->platform = Create("Podium", root).AddComponent<engine::SkinnedMeshRenderer>();
    princess->breakablePlatform = Create("Breakable", root);
    princess->foodCanvas = Create("FoodCanvas", root);
    princess->GaugeBar = Create("Gauge", root).AddComponent<Toolkit::UI::UIIncrementableGauge>();
    SceneObject& combo = Create("Combo", root);
    princess->ComboAnim = combo.AddComponent<engine::AnimationDriver>();
    princess->ComboAnim->parameters = {{.name = "Show"}};
    princess->comboText = combo.AddComponent<engine::WorldText>();
    SceneObject& mouth = Create("Mouth", body);
    // The mouth is a child of the body and moves with it, 2 units above its origin.
    mouth.Node().SetLocalPosition({0, 2, 0});
    princess->mouthPosition = mouth;
    // Waking her any earlier would let her read parts that are not there yet. The team is set only
    // once she is awake.
    root.SetActive(true);
    princess->SetTeam(team, nullptr);
    return princess;
}

TestZone FoodArena::Zone(const std::string& name, Vec3 position) {
    SceneObject& root = Create(name, game);
    root.Node().SetPosition(position);
    // The trigger box spans 3 by 3 on the ground and heights 0 to 1, enough to meet a runner's
    // solid sphere at 0.1 to 0.9.
    const Ref<engine::BoxCollider> volume = root.AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {3, 1, 3};
    volume->center = {0, 0.5f, 0};
    TestZone zone;
    zone.zone = root.AddComponent<DropZone>();
    zone.shared = root.AddComponent<DropZoneAllTeam>();
    for (int t = 0; t < kTeams; ++t) {
        // Set up while inactive: an effect that plays on awake would play at once.
        SceneObject& object = Create("FxTeam" + std::to_string(t), root);
        object.SetActive(false);
        const Ref<engine::ParticleSystem> fx = object.AddComponent<engine::ParticleSystem>();
        fx->playOnAwake = false;
        object.SetActive(true);
        // Added in team order, so the position in the list is the team id; fxForTeamId relies on
        // this.
        zone.effects.push_back(fx);
    }
    zone.shared->fxForTeamId = zone.effects;
    zone.zone->dropZoneAllTeam = zone.shared;
    zone.zone->spawnPositionPrincess = Create("PrincessSpot", root).AddComponent<SpawnPosition>();
    zone.zone->spawnPositionChara = Create("RunnerSpot", root).AddComponent<SpawnPosition>();
    zone.zone->targetDrop = Create("Target", root);
    zone.zone->circleVisual = Create("Circle", root).AddComponent<engine::MeshRenderer>();
    return zone;
}

void FoodArena::Floor() {
    SceneObject& floor = Create("Floor", game);
    // The box is 1 thick and centred at -0.5, which puts its top at height 0. It reaches 30 units
    // from the origin on each side.
    floor.Node().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>()->size = {60, 1, 60};
}

int StretchSquashTimes(const Ref<ItemFood>& item) {
    return item->anim->TriggerCount("StretchSquash");
}

// Runs a quarter of a second in steps of 0.02, so a flight passes through its intermediate
// positions. One that lasts longer needs more time from the test itself.
void LetFlightsEnd(TestWorld& world) {
    world.RunFor(0.25f, 0.02f);
}

} // namespace test
