/*
 * Plays levels of two arenas and checks what crosses from the first to the second: the princesses,
 * the runners, their stacks and the player's control. Both tests force the pair of arenas before
 * the warm-up, start play, end the section and run the game until the section index is 1. One
 * follows a single pair through the whole transition until input is accepted again. The other
 * scatters the runners first, then measures soon after the switch where their bodies and burgers
 * are, for every ordered pair in the arena table.
 */
#include "game/characters/AI.h"
#include "game/characters/Character.h"
#include "game/flow/CoreController.h"
#include "game/food/ItemsController.h"
#include "game/food/SpawnItem.h"
#include "game/level/DropZone.h"
#include "game/level/Section.h"
#include "game/level/SpawnPosition.h"
#include "game/princess/Princess.h"
#include "tests/scenario/ScenarioSteps.h"
#include "tests/support/Scenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// A level of two arenas: when the first ends, the teams move to the drop zones of the second.
TEST(SectionTransition, CarriesTheTeamsOverToTheNextArenaAndResumesPlay) {
    test::Scenario s;
    CoreController& core = s.core();
    engine::AssetDatabase& content = s.world().ContentDatabase();
    core.debugForcedLevel = {content.Get<Section>("sections/Meadow"),
                             content.Get<Section>("sections/Courtyard")};
    s.Warmup(0);
    s.Go();
    // Kept from before the switch, to show later that the same princess is still there and not a
    // new one.
    const engine::Ref<Princess> playerPrincess = core.AllPrincess[0];

    core.EndSection();
    // The extra tenth of a second passes the end of the section but must stay inside the
    // transition, where the input check below expects no listener.
    s.RunFor(core.def->sectionEndingDuration + 0.1f);
    ASSERT_EQ(core.CurrentSectionIndex, 1);
    EXPECT_EQ(core.CurrentSection->difficulty, content.Get<Section>("sections/Courtyard")->difficulty);
    // Two teams play this level, and the loop below indexes both zones, so a wrong count stops the
    // test here.
    ASSERT_EQ(core.CurrentDropZone.size(), 2u);
    // The index t ties a team together: its zone, princess and runner must still match in the
    // second arena.
    for (std::size_t t = 0; t < 2; ++t) {
        const engine::Ref<DropZone> zone = core.CurrentDropZone[t];
        EXPECT_EQ(zone->princess, core.AllPrincess[t]);
        EXPECT_EQ(core.AllPrincess[t]->Node().Position(), zone->spawnPositionPrincess->Node().Position());
        EXPECT_EQ(zone->spawnPositionChara->character, core.AllCharacters[t]);
    }
    EXPECT_EQ(core.AllPrincess[0], playerPrincess) << "the princesses carry over";
    EXPECT_EQ(core.GetCurrentInputsListener(), nullptr) << "nobody steers during the transition";

    s.RunFor(core.def->sectionTransitionDuration + 0.1f);
    EXPECT_NE(core.GetCurrentInputsListener(), nullptr) << "play resumes";
    // A spawner left over from the first arena would fail the parent check, and one not switched
    // on the other.
    for (const engine::Ref<SpawnItem>& spawner : core.itemsController->AllSpawnItem) {
        EXPECT_TRUE(spawner->isActif);
        EXPECT_TRUE(spawner->GetSceneObject().Node().IsChildOf(core.CurrentSection->Node()));
    }
    // Any line above the info level fails the test, and the loop goes on so that all of them are
    // reported.
    for (const auto& line : s.world().log().Lines())
        if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text << " (" << line.context << ")";
}

namespace {

// Each name serves both as the last part of a content path and as part of a test name, so it has
// to suit both.
const char* const kArenas[] = {"Meadow", "Courtyard", "Market", "Kitchen"};

struct ArenaPair {
    const char* first;
    const char* second;
};

// Order matters and an arena may follow itself, so four names give 4 x 4 = 16 pairs.
std::vector<ArenaPair> EveryArenaPair() {
    std::vector<ArenaPair> pairs;
    for (const char* a : kArenas)
        for (const char* b : kArenas)
            pairs.push_back({a, b});
    return pairs;
}

std::string PairName(const ::testing::TestParamInfo<ArenaPair>& info) {
    return std::string(info.param.first) + "Then" + info.param.second;
}

// The moving physics body, not the character's own node, which stays at the spawn spot while the
// body runs.
engine::Vec3 BodyOf(const Character& runner) {
    return runner.bodyCharacterController->Node().Position();
}

// Height is ignored, so a body resting above its spot or a burger high on a stack still compares
// as being in place.
float Flat(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace

// Four runners, two of them carrying, run to the four corners of the first arena; whatever the two
// arenas, each stands on its own spawn spot of the second, at rest, with its stack on its head.
class SectionCarryOver : public ::testing::TestWithParam<ArenaPair> {};

TEST_P(SectionCarryOver, EveryRunnerStandsOnItsNewSpawnSpotWithItsStack) {
    test::Scenario s;
    CoreController& core = s.core();
    engine::AssetDatabase& content = s.world().ContentDatabase();
    core.debugForcedLevel = {content.Get<Section>(std::string("sections/") + GetParam().first),
                             content.Get<Section>(std::string("sections/") + GetParam().second)};
    s.Warmup(12);
    s.Go();
    // Stopped AIs do not walk off from the corners their runners are put in below.
    for (const engine::Ref<AI>& ai : core.AllAIs)
        ai->StopAI();
    ASSERT_EQ(core.AllCharacters.size(), 4u);
    for (int t = 0; t < 2; ++t) {
        Character& runner = *core.AllCharacters[static_cast<std::size_t>(t)];
        for (int i = 0; i < 2; ++i) {
            const engine::Ref<ItemFood> burger = engine::Scene::Instantiate(
                *core.def->items.template_, &core.itemsController->dynamicCont->Node());
            // The two burgers start 4 and 5 units above the body, and the sensor's event is then
            // raised by hand, so pickup does not depend on a real contact.
            burger->Node().SetPosition(BodyOf(runner) + engine::Vec3{0, 4.0f + static_cast<float>(i), 0});
            burger->InitItem({}, false);
            core.itemsController->SpawnItem(burger);
            runner.itemsCharacter->itemHandler->onTryTakeItem.Invoke(burger);
        }
    }
    // Gives the burgers time to land on the stacks before the runners are moved.
    s.RunFor(0.3f);

    // The corners, a runner's width inside the floor's edges.
    const engine::SceneObject* floor = core.CurrentSection->GetSceneObject().FindChild("Floor");
    ASSERT_NE(floor, nullptr);
    // The floor's scale is taken as its size, centred on the origin: a width of 20 gives 10 - 1.2
    // = 8.8.
    const engine::Vec3 half = floor->Node().LocalScale() * 0.5f - engine::Vec3{1.2f, 0, 1.2f};
    const engine::Vec3 corners[] = {
        {-half.x, 0, -half.z}, {half.x, 0, -half.z}, {-half.x, 0, half.z}, {half.x, 0, half.z}};
    // Only the bodies are moved; the character nodes stay at the first spawn spots.
    for (std::size_t t = 0; t < 4; ++t)
        core.AllCharacters[t]->bodyCharacterController->body->Teleport(corners[t]);
    s.RunFor(0.5f);
    // Makes sure there is a real distance to undo; otherwise a switch that moved nobody could
    // pass.
    ASSERT_GT(Flat(BodyOf(*core.AllCharacters[3]), core.AllCharacters[3]->Node().Position()), 5.0f)
        << "the runners ran away from their first spawn spots";
    ASSERT_EQ(core.AllCharacters[0]->itemsCharacter->NbrItems(), 2);
    std::vector<int> carried;
    for (const engine::Ref<Character>& runner : core.AllCharacters)
        carried.push_back(runner->itemsCharacter->NbrItems());

    core.EndSection();
    // Stops on the very frame the index changes, so the wait that follows is counted from the
    // switch itself.
    ASSERT_TRUE(steps::RunUntil(
        s, [&] { return core.CurrentSectionIndex == 1; }, core.def->sectionEndingDuration + 0.5f));
    s.RunFor(0.3f);

    for (std::size_t t = 0; t < 4; ++t) {
        const Character& runner = *core.AllCharacters[t];
        const engine::Vec3 spot = core.CurrentDropZone[t]->spawnPositionChara->Node().Position();
        // The body is simulated and may settle by a few centimetres, while the character's node is
        // expected almost exactly on the spot.
        EXPECT_LT(Flat(BodyOf(runner), spot), 0.05f) << "team " << t;
        EXPECT_LT(Flat(runner.Node().Position(), spot), 1e-4f) << "team " << t;
        EXPECT_LT(runner.bodyCharacterController->body->Velocity().Magnitude(), 0.5f) << "team " << t;
        // A runner may pick up more on either arena, never lose what it carried.
        EXPECT_GE(runner.itemsCharacter->NbrItems(), carried[t]) << "team " << t << ": the stacks carry over";
        // Each burger must be close to its runner's body, so a stack left behind in the first
        // arena fails even when the count is right.
        for (const engine::Ref<ItemFood>& item : runner.itemsCharacter->itemsParts)
            EXPECT_LT(Flat(item->Node().Position(), BodyOf(runner)), 0.6f) << "team " << t << " stack";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryArenaPair, SectionCarryOver, ::testing::ValuesIn(EveryArenaPair()), PairName);
