/*
 * Checks a drop zone shared by several teams, which answers a delivery with the effect stored at
 * the team's index. DidDrop is called directly with a team number, and the play counts of the
 * effects show which of them started. A repeated delivery restarts its effect, and a number
 * outside the list leaves them all alone.
 */
#include "game/level/DropZoneAllTeam.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Ref;

namespace {

// A shared zone with the effects of three teams.
class ASharedDropZone : public ::testing::Test {
protected:
    ASharedDropZone() {
        for (int team = 0; team < 3; ++team) {
            // Set up while inactive: an effect that plays on awake would play at once.
            engine::SceneObject& object = world.Create("Fx" + std::to_string(team), &zone->Node());
            object.SetActive(false);
            const Ref<engine::ParticleSystem> fx = object.AddComponent<engine::ParticleSystem>();
            fx->playOnAwake = false;
            object.SetActive(true);
            zone->fxForTeamId.push_back(fx);
        }
    }
    // Play counts in team order, so one comparison shows both what played and what stayed silent.
    std::vector<int> Plays() const {
        std::vector<int> plays;
        for (const Ref<engine::ParticleSystem>& fx : zone->fxForTeamId)
            plays.push_back(fx->PlayCount());
        return plays;
    }

    test::TestWorld world;
    const Ref<DropZoneAllTeam> zone = world.CreateWith<DropZoneAllTeam>("Shared");
};

TEST_F(ASharedDropZone, PlaysTheEffectOfTheDeliveringTeamOnly) {
    zone->DidDrop(1);
    EXPECT_EQ(Plays(), (std::vector<int>{0, 1, 0}));
}

TEST_F(ASharedDropZone, RestartsAPlayingEffectFromItsBeginning) {
    zone->fxForTeamId[2]->duration = 1;
    zone->DidDrop(2);
    // Ten frames make 0.2 s of a 1 s effect, so the second delivery comes while the first play is
    // under way.
    world.Frames(10, 0.02f);
    ASSERT_GT(zone->fxForTeamId[2]->CycleTime(), 0);
    zone->DidDrop(2);
    EXPECT_EQ(zone->fxForTeamId[2]->PlayCount(), 2);
    EXPECT_EQ(zone->fxForTeamId[2]->CycleTime(), 0);
}

class ASharedDropZoneAndATeam : public ASharedDropZone, public ::testing::WithParamInterface<int> {};

TEST_P(ASharedDropZoneAndATeam, WithoutAnEffectPlaysNothing) {
    zone->DidDrop(GetParam());
    EXPECT_EQ(Plays(), (std::vector<int>{0, 0, 0}));
}

// One below the list, the first index past its three entries, and one far beyond.
INSTANTIATE_TEST_SUITE_P(OutsideTheList, ASharedDropZoneAndATeam, ::testing::Values(-1, 3, 9));

} // namespace
