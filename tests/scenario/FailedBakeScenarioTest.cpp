// A section whose navigation surface cannot be baked when the level warms up: the AI runners find no
// path and stand, the level goes on, and the player can still fill her princess and end it.

#include "game/characters/AutoPlayer.h"
#include "game/level/Section.h"
#include "platform/physics/BoxCollider.h"
#include "tests/scenario/ScenarioSteps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr float kThreeMinutes = 180;
constexpr const char* kWarning =
    "Section Garden(Clone): no navigation surface (the surface spans more than 1 km "
    "or 4096 x 4096 cells); its AI runners stand still and the level goes on";

// Content changed after its load check: a box a million metres from the arena joins the section's
// colliders, and the bake refuses the surface.
void PutABoxFarAway(test::Scenario& s, const std::string& section) {
    engine::SceneObject& arena = s.world().ContentDatabase().LoadTemplate("sections/" + section);
    auto far = std::make_unique<engine::SceneObject>("FarBox");
    far->Node().SetLocalPosition({1'000'000, 0, 0});
    far->AddComponent<engine::BoxCollider>();
    arena.AdoptDetached(std::move(far));
}

bool AIsStandStill(test::Scenario& s) {
    for (const engine::Ref<AI>& ai : s.core().AllAIs)
        if (ai->character->bodyCharacterController->requestVelocity != engine::Vec3::Zero()) return false;
    return true;
}

// The lawn with nothing in the way: the bot, which steers straight at its target when there is no
// surface to plan on, gets there as a player would.
TEST(FailedBakeScenario, TheAIsStandWhileThePlayerStillWinsTheLevel) {
    test::Scenario s;
    PutABoxFarAway(s, "Garden");
    s.Warmup(0, "Garden");
    ASSERT_EQ(s.core().AllAIs.size(), 1u);
    EXPECT_FALSE(s.core().CurrentSection->navMesh->HasData());
    s.Go();

    AutoPlayer bot(s.core(), s.touchSource());
    bool stood = true;
    const float end = engine::Time::Now() + kThreeMinutes;
    while (engine::Time::Now() < end && !s.core().winnerPrincess.IsSet()) {
        bot.Update();
        s.Frames(1);
        stood = stood && AIsStandStill(s);
    }

    ASSERT_TRUE(s.core().winnerPrincess.IsSet()) << "the level never ended";
    EXPECT_EQ(s.core().winnerPrincess, s.core().AllPrincess[0]);
    EXPECT_TRUE(stood) << "an AI runner moved without a surface";
    EXPECT_EQ(s.world().log().Count(engine::LogLevel::Warning, kWarning), 1u);
    EXPECT_THAT(s.world().log().Texts(engine::LogLevel::Warning), ::testing::ElementsAre(kWarning));
    EXPECT_THAT(s.world().log().Texts(engine::LogLevel::Error), ::testing::IsEmpty());
}

} // namespace
