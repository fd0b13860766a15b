/*
 * Checks that a drop zone seats its princess and takes on her team's look, and that the authored
 * template is wired up for play. InitDropZone passes the princess to the zone and to its princess
 * spot, then colours the circle if there is one. The template test reads references straight from
 * the asset and compares its effects with the teams in CoreDef.
 */
#include "game/level/DropZone.h"
#include "game/characters/TeamHandler.h"
#include "game/flow/CoreDef.h"
#include "game/level/DropZoneAllTeam.h"
#include "game/level/SpawnPosition.h"
#include "game/princess/Princess.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tests/game/food/FoodFixtures.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

using engine::Ref;

namespace {

class ADropZone : public ::testing::Test {
protected:
    test::TestWorld world;
    test::FoodArena arena{world};
    const test::TestZone zone = arena.Zone("Zone", {});
    // Team 2 is not the first team, so a circle painted with the material at index 0 would not
    // pass for hers.
    const Ref<Princess> princess = arena.PrincessOf(2);
};

TEST_F(ADropZone, SeatsItsPrincessAndPaintsItsCircleInHerTeam) {
    zone.zone->InitDropZone(princess);
    EXPECT_EQ(zone.zone->princess, princess);
    // The spot stores a plain component reference, so the princess is converted before the
    // comparison.
    EXPECT_EQ(zone.zone->spawnPositionPrincess->princess, Ref<engine::Component>(princess));
    EXPECT_EQ(zone.zone->circleVisual->material, arena.def().teams[2].materialPrincess);
}

TEST_F(ADropZone, WithoutACircleStillSeatsItsPrincess) {
    // Clears the reference to the circle, which makes it an optional part that the set-up must do
    // without.
    zone.zone->circleVisual.Reset();
    zone.zone->InitDropZone(princess);
    EXPECT_EQ(zone.zone->princess, princess);
}

TEST(TheAuthoredDropZone, IsATriggerWithItsSpotsItsTargetAndAnEffectPerTeamInTeamColours) {
    test::TestWorld world;
    engine::AssetDatabase& content = world.Content();
    const engine::SceneObject& authored = content.LoadTemplate("templates/level/DropZone");
    EXPECT_TRUE(authored.GetComponent<engine::BoxCollider>()->isTrigger);
    const Ref<DropZone> zone = authored.GetComponent<DropZone>();
    ASSERT_TRUE(zone.alive());
    EXPECT_EQ(zone->spawnPositionPrincess->GetSceneObject().GetName(), "PrincessSpot");
    EXPECT_EQ(zone->spawnPositionChara->GetSceneObject().GetName(), "RunnerSpot");
    EXPECT_EQ(zone->targetDrop->GetName(), "Target");
    EXPECT_EQ(zone->circleVisual->mesh, engine::PrimitiveMesh::Disc);
    // The shared zone is a component on the same object, so a delivery here plays the effects
    // checked below.
    EXPECT_EQ(zone->dropZoneAllTeam, authored.GetComponent<DropZoneAllTeam>());

    const auto& teams = content.Get<CoreDef>("defs/CoreDef")->teams;
    const auto& effects = zone->dropZoneAllTeam->fxForTeamId;
    // Must hold before the loop, which uses one index for both lists. It also means that adding a
    // team to CoreDef calls for another effect in the template.
    ASSERT_EQ(effects.size(), teams.size());
    for (std::size_t team = 0; team < effects.size(); ++team) {
        EXPECT_EQ(effects[team]->GetSceneObject().GetName(), "FxTeam" + std::to_string(team));
        EXPECT_FALSE(effects[team]->playOnAwake) << "plays only on a delivery";
        EXPECT_EQ(effects[team]->startColour, teams[team].color) << "team " << team;
    }
}

} // namespace
