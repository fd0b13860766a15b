// No runner gets stuck anywhere in any arena: the player's runner is steered straight into every corner
// of the arena, against every corner of every obstacle and into the gap behind every princess's
// podium, and then steered back the way it came; within a second it is out again. An AI runner
// pressed against an obstacle's corner while its path runs along the obstacle gets free by itself.

#include "game/characters/AI.h"
#include "game/characters/Character.h"
#include "game/flow/CoreController.h"
#include "game/food/ItemsController.h"
#include "game/level/DropZone.h"
#include "game/level/Section.h"
#include "game/princess/Princess.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "tests/scenario/ScenarioSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Probe {
    std::string what;
    engine::Vec3 at;
};

engine::Vec3 Flat(engine::Vec3 v) {
    return {v.x, 0, v.z};
}

// Every spot worth trying in the arena being played.
std::vector<Probe> ProbesOf(test::Scenario& s) {
    std::vector<Probe> probes;
    engine::SceneObject& arena = s.core().CurrentSection->GetSceneObject();
    const engine::Vec3 floor = arena.FindChild("Floor")->Node().LocalScale();
    for (const float x : {-1.0f, 1.0f})
        for (const float z : {-1.0f, 1.0f})
            probes.push_back({"arena corner", {x * (floor.x / 2 - 0.6f), 0, z * (floor.z / 2 - 0.6f)}});
    for (std::size_t i = 0; i < arena.Node().ChildCount(); ++i) {
        engine::SceneObject& part = arena.Node().Child(i).GetSceneObject();
        const std::string name = part.GetName();
        if (name == "Floor" || name.starts_with("Wall") || !part.GetComponent<engine::BoxCollider>().alive())
            continue;
        const engine::Vec3 c = part.Node().Position(), half = part.Node().LocalScale() * 0.5f;
        for (const float x : {-1.0f, 1.0f})
            for (const float z : {-1.0f, 1.0f})
                probes.push_back(
                    {"corner of " + name, {c.x + x * (half.x + 0.4f), 0, c.z + z * (half.z + 0.4f)}});
    }
    for (const engine::Ref<Princess>& princess : s.core().AllPrincess) {
        const engine::Vec3 p = Flat(princess->Node().Position());
        const engine::Vec3 out{p.x >= 0 ? 1.0f : -1.0f, 0, p.z >= 0 ? 1.0f : -1.0f};
        probes.push_back({"behind a podium", p + out * 1.7f});
        probes.push_back({"beside a podium", p + engine::Vec3{out.x, 0, 0} * 1.7f});
        probes.push_back({"beside a podium", p + engine::Vec3{0, 0, out.z} * 1.7f});
    }
    return probes;
}

class NoStuckSpotsIn : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST_P(NoStuckSpotsIn, TheRunnerComesOutOfEveryCornerAndGap) {
    test::Scenario s;
    s.Warmup(12, GetParam()); // as many teams as a level has: every podium stands
    s.Go();
    steps::HoldTheAIsStill(s);
    s.core().itemsController->ActiveAllSpawner(false); // too little food to end the level
    Character& me = steps::PlayerRunner(s);
    for (const Probe& probe : ProbesOf(s)) {
        // From 4 units nearer the middle, straight in for a second and a half, then straight back for one.
        const engine::Vec3 toMiddle =
            Flat(probe.at).Magnitude() > 1e-3f ? Flat(probe.at).Normalized() * -4.0f : engine::Vec3{0, 0, -4};
        const engine::Vec3 start = probe.at + toMiddle;
        me.bodyCharacterController->body->Teleport(start + engine::Vec3{0, 0.05f, 0});
        s.Frames(3);
        steps::Drag(s, {probe.at.x - start.x, probe.at.z - start.z});
        s.RunFor(1.5f);
        s.touches().Up();
        s.Frames(2);
        const engine::Vec3 in = steps::BodyPosition(me);
        steps::Drag(s, {start.x - probe.at.x, start.z - probe.at.z});
        s.RunFor(1);
        const engine::Vec3 out = steps::BodyPosition(me);
        s.touches().Up();
        s.Frames(2);
        EXPECT_GT(steps::HorizontalDistance(in, out), 1.5f)
            << GetParam() << ": stuck at " << probe.what << " (" << in.x << ", " << in.z << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Arenas, NoStuckSpotsIn,
                         ::testing::Values("Garden", "Orchard", "Meadow", "Courtyard", "Market", "Kitchen"),
                         [](const auto& param) { return std::string(param.param); });

// Where a kitchen rival once stood for good: knocked against the end of a counter, off the middle of
// the surface, with its path to its drop zone running along the counter, friction held it there.
TEST(AIStuckSpot, AnAIRunnerPressedAgainstACounterCornerGetsFreeAndDelivers) {
    test::Scenario s;
    s.Warmup(12, "Kitchen");
    s.Go();
    steps::HoldTheAIsStill(s);
    s.core().itemsController->ActiveAllSpawner(false);
    AI& ai = *s.core().AllAIs[0];
    Character& runner = *ai.character;
    engine::SceneObject* zone = s.core().CurrentSection->GetSceneObject().FindChild("DropZone4");
    ASSERT_NE(zone, nullptr);
    ai.dropZone = zone->GetComponent<DropZone>();
    const engine::Vec3 drop = Flat(ai.dropZone->targetDrop->Node().Position());
    ASSERT_NEAR(drop.x, -13, 0.5f) << "the zone west of the counters";
    steps::GiveLandedBurgers(s, runner, 3);
    ai.countItemPickup = ai.nbrItemBeforeDrop = 3;
    const engine::Vec3 corner{5.36f, 0, -4.65f};
    runner.bodyCharacterController->body->Teleport(corner + engine::Vec3{0, 0.05f, 0});
    ai.navPath.Reset();
    ai.Go();
    s.RunFor(3);
    EXPECT_GT(steps::HorizontalDistance(steps::BodyPosition(runner), corner), 4)
        << "still at (" << steps::BodyPosition(runner).x << ", " << steps::BodyPosition(runner).z << ")";
    EXPECT_LT(steps::HorizontalDistance(steps::BodyPosition(runner), drop),
              steps::HorizontalDistance(corner, drop) - 4);
}
