/*
 * Checks how a runner's contact sensor turns touched volumes into events: taking food, dropping at
 * a team's zone, dropping at a shared zone, or bumping into a character. The fixture listens to
 * the handler's four events and writes each one down as a word and the name of the owning object,
 * so both the kind and the order can be compared. A table calls the trigger callback directly with
 * one volume at a time. The last test moves the sensor through a real scene instead, to show that
 * the physics engine delivers the same contacts.
 */
#include "game/food/ItemHandler.h"
#include "game/characters/Character.h"
#include "game/food/ItemFood.h"
#include "game/level/DropZone.h"
#include "game/level/DropZoneAllTeam.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/game/food/FoodFixtures.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using engine::Ref;
using engine::SceneObject;

namespace {

// A bare sensor: a still body with a trigger sphere, whose events are written down in order.
class AnItemHandler : public ::testing::Test {
protected:
    // The sensor waits at z = -6, away from the places where the tests put food and zones, so
    // nothing is reported until a test wants it.
    AnItemHandler() {
        world.Frame(0.02f);
        SceneObject& sensor = world.Create("Sensor", &arena.game.Node());
        sensor.Node().SetPosition({0, 0, -6});
        // With gravity the sensor would sink from frame to frame and miss what it is meant to
        // touch.
        sensor.AddComponent<engine::PhysicsBody>()->useGravity = false;
        sensor.AddComponent<engine::SphereCollider>()->isTrigger = true;
        handler = sensor.AddComponent<ItemHandler>();
        handler->onTryTakeItem.Add([this](Ref<ItemFood> item) { Note("take", item->GetSceneObject()); });
        handler->onDropItem.Add([this](Ref<DropZone> zone) { Note("drop", zone->GetSceneObject()); });
        handler->onDropItemAllTeam.Add(
            [this](Ref<DropZoneAllTeam> zone) { Note("all", zone->GetSceneObject()); });
        handler->onCollideCharacter.Add([this](Ref<Character> c) { Note("bump", c->GetSceneObject()); });
    }

    // Names the object that holds the reported component, which may be a parent of the touched
    // volume.
    void Note(const std::string& what, const SceneObject& owner) {
        events.push_back(what + " " + owner.GetName());
    }
    engine::Collider& BoxOn(SceneObject& object) { return *object.AddComponent<engine::BoxCollider>(); }
    SceneObject& Child(const std::string& name, SceneObject& parent) {
        return world.Create(name, &parent.Node());
    }

    test::TestWorld world;
    test::FoodArena arena{world};
    Ref<ItemHandler> handler;
    std::vector<std::string> events;
};

// Declared early because the table's cases hold functions that take this class, while the class
// itself is defined with the case type as its parameter.
class AnItemHandlerTouching;

// One row of the table: a function that builds the volume to touch, and the events expected from
// it in order. The volume is built inside the running test, since the world does not exist yet
// when the table is made.
struct TouchCase {
    std::string what;
    std::function<engine::Collider&(AnItemHandlerTouching&)> volume;
    std::vector<std::string> events;
};
void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.what;
}

// The builders are public because the table's functions stand outside the class and cannot reach
// the protected helpers of the base fixture.
class AnItemHandlerTouching : public AnItemHandler, public ::testing::WithParamInterface<TouchCase> {
public:
    // Builders of the touched volumes, for the table.
    Ref<ItemFood> Burger() { return arena.Item({5, 0, 5}); }
    SceneObject& TeamZone() { return arena.Zone("Zone", {9, 0, 9}).zone->GetSceneObject(); }
    // Carries only the shared component and no volume of its own, so a case has to add a box to
    // touch.
    SceneObject& SharedZone() {
        SceneObject& zone = Child("Shared", arena.game);
        zone.AddComponent<DropZoneAllTeam>();
        return zone;
    }
    SceneObject& Wall() { return Child("Wall", arena.game); }
    SceneObject& Under(const std::string& name, SceneObject& parent) { return Child(name, parent); }
    engine::Collider& Box(SceneObject& object) { return BoxOn(object); }
};

// No frame runs here: the callback is called by hand, so the result depends on the lookup alone
// and not on where the objects stand.
TEST_P(AnItemHandlerTouching, ReportsWhatTheVolumeBelongsTo) {
    handler->OnTriggerEnter(GetParam().volume(*this));
    EXPECT_EQ(events, GetParam().events);
}

using Touching = AnItemHandlerTouching;

// The rows cover a component found on the volume's own object, one found on a parent, two found at
// once, and none. A wall must give an empty list.
INSTANTIATE_TEST_SUITE_P(
    Volumes, AnItemHandlerTouching,
    ::testing::Values(
        TouchCase{"ItemPickUpSphere",
                  [](Touching& s) -> engine::Collider& {
                      return *s.Burger()->collider->GetComponent<engine::SphereCollider>();
                  },
                  {"take Burger(Clone)"}},
        TouchCase{
            "ItemBody",
            [](Touching& s) -> engine::Collider& { return *s.Burger()->GetComponent<engine::BoxCollider>(); },
            {"take Burger(Clone)"}},
        TouchCase{"TeamZoneWithItsOwnEffects",
                  [](Touching& s) -> engine::Collider& {
                      return *s.TeamZone().GetComponent<engine::BoxCollider>();
                  },
                  {"drop Zone"}},
        TouchCase{"PartOfATeamZone",
                  [](Touching& s) -> engine::Collider& { return s.Box(s.Under("Step", s.TeamZone())); },
                  {"drop Zone"}},
        TouchCase{"SharedZone",
                  [](Touching& s) -> engine::Collider& { return s.Box(s.SharedZone()); },
                  {"all Shared"}},
        TouchCase{"FoodLyingInASharedZone",
                  [](Touching& s) -> engine::Collider& {
                      // Puts the burger under a shared zone, so the search upwards from its box
                      // meets both an item and a zone. Both are reported, the item first.
                      const Ref<ItemFood> burger = s.Burger();
                      burger->Node().SetParent(&s.SharedZone().Node());
                      return *burger->GetComponent<engine::BoxCollider>();
                  },
                  {"take Burger(Clone)", "all Shared"}},
        TouchCase{"Wall", [](Touching& s) -> engine::Collider& { return s.Box(s.Wall()); }, {}}),
    [](const ::testing::TestParamInfo<TouchCase>& touch) { return touch.param.what; });

// The touched sphere sits on the runner's body, while the Character sits on its root, so the event
// carries the root's name. The wall that follows must add nothing.
TEST_F(AnItemHandler, ReportsABumpIntoAnyPartOfARunnerOnly) {
    const test::TestRunner runner = arena.Runner("Runner", 1, {3, 0, 0}, nullptr);
    engine::Collision collision;
    collision.collider = runner.Body().GetComponent<engine::SphereCollider>();
    handler->OnCollisionEnter(collision);
    collision.collider = &BoxOn(Child("Wall", arena.game));
    handler->OnCollisionEnter(collision);
    EXPECT_EQ(events, std::vector<std::string>{"bump Runner"});
}

// Moves the sensor by setting its position and runs one frame after each move, as triggers are
// found in the physics step.
TEST_F(AnItemHandler, HearsFoodAndZonesThroughThePhysicsTriggers) {
    arena.Item({0, 0, 0});
    arena.Zone("Zone", {6, 0, 0});
    SceneObject& sensor = handler->GetSceneObject();
    world.Frame(0.02f);
    EXPECT_TRUE(events.empty()) << "nothing touches the sensor yet";
    sensor.Node().SetPosition({0, 0.2f, 0});
    world.Frame(0.02f);
    sensor.Node().SetPosition({6, 0.2f, 0});
    world.Frame(0.02f);
    // Once for each volume of the burger the sensor meets: its pick-up sphere and its body.
    EXPECT_EQ(events, (std::vector<std::string>{"take Burger(Clone)", "take Burger(Clone)", "drop Zone"}));
}

} // namespace
