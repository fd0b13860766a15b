/*
 * Checks how ToolkitABCohortProvider chooses, remembers and saves the player's cohort. The fixture
 * plays the host's store: SetUpStore hands the provider a load and a save callback that count the
 * loads and record the saves. GetPlayerCohort loads first, draws only when nothing usable was
 * stored, and then keeps its answer until Setup is called again. The draw itself is checked apart,
 * with fixed numbers and with seeded generators whose copies predict the result.
 */
#include "toolkit/ABTests/ToolkitABCohortProvider.h"

#include "platform/core/SeededGenerator.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Toolkit::ABTests {
namespace {

using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Cohorts A then B with chance 0.25 each, the control cohort included.
class CohortTest : public ::testing::Test {
protected:
    CohortTest() {
        def.cohortPercentageChance = 0.25f;
        def.cohorts = {"A", "B"};
        provider = world.CreateWith<ToolkitABCohortProvider>("Cohorts");
        // Points at the fixture's def, so a later change to its chance or list reaches the
        // provider.
        provider->cohortsDef = engine::Ref<ABCohortsDef>(&def);
    }

    // The host's store: what it hands back, and every cohort it was asked to keep.
    void SetUpStore(std::optional<std::string> initially) {
        // Only the stored value is replaced. The load count and the saved list run on across
        // calls, so a test that calls this twice must reset them or expect the sum.
        stored = std::move(initially);
        provider->Setup(
            [this] {
                ++loads;
                return this->stored;
            },
            [this](const std::string& cohort) {
                saved.push_back(cohort);
                // What was saved is what the next load returns.
                this->stored = cohort;
            });
    }

    test::TestWorld world;
    ABCohortsDef def;
    engine::Ref<ToolkitABCohortProvider> provider;
    std::optional<std::string> stored;
    std::vector<std::string> saved;
    int loads = 0;
};

TEST_F(CohortTest, TheDrawWalksTheCohortsControlFirstWithARunningSumOfChances) {
    const engine::Ref<ABCohortsDef> table(&def);
    // With a chance of 0.25 the running sums are 0.25 for Control, 0.5 for A and 0.75 for B. Each
    // bound belongs to its own cohort, so 0.25 is still Control and 0.2500001 is A; above 0.75
    // there is no cohort.
    const struct {
        double r;
        const char* cohort;
    } cases[] = {
        {0.0, "Control"}, {0.1, "Control"}, {0.25, "Control"}, {0.2500001, "A"}, {0.5, "A"},
        {0.5000001, "B"}, {0.75, "B"},      {0.7500001, ""},   {0.999999, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolkitABCohortProvider::CohortForDraw(c.r, table), c.cohort) << c.r;

    // The table Ref sees this change. All bounds are now 0, and as a bound is inclusive, a draw of
    // exactly 0 still gives Control.
    def.cohortPercentageChance = 0;
    EXPECT_EQ(ToolkitABCohortProvider::CohortForDraw(0.0, table), "Control") << "r = 0 exactly";
    EXPECT_EQ(ToolkitABCohortProvider::CohortForDraw(0.1, table), "");
    EXPECT_EQ(ToolkitABCohortProvider::CohortForDraw(0.1, {}), "") << "no table: no chance";
}

TEST_F(CohortTest, ADrawTakesOneNumberFromTheGeneratorAndLogsItsResult) {
    for (const int seed : {1, 7, 42, 1234}) {
        engine::SeededGenerator rand(seed);
        // Copied before the draw, so it yields the same number the draw will use. If the draw took
        // more or fewer than one, the two generators would differ at the next number.
        engine::SeededGenerator copy = rand;
        world.log().Clear();
        const std::string drawn =
            ToolkitABCohortProvider::DrawRandomCohort(rand, engine::Ref<ABCohortsDef>(&def));
        EXPECT_EQ(drawn,
                  ToolkitABCohortProvider::CohortForDraw(copy.NextDouble(), engine::Ref<ABCohortsDef>(&def)));
        EXPECT_EQ(rand.Next(), copy.Next()) << "exactly one number was used";
        EXPECT_THAT(world.log().Texts(LogLevel::Info), ElementsAre("Draw cohort result : " + drawn));
    }
}

TEST_F(CohortTest, TheFirstQuestionWithoutAStoredCohortDrawsOnceAndSavesIt) {
    // A missing value and a stored empty string must both count as having no cohort.
    for (const std::optional<std::string>& nothing :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        // Calling Setup again makes the provider forget the first pass's cohort, so the second
        // pass draws anew.
        SetUpStore(nothing);
        provider->random = engine::SeededGenerator(42);
        engine::SeededGenerator expected(42);
        // The second pass would otherwise inherit the load and the save of the first.
        loads = 0;
        saved.clear();
        world.log().Clear();

        const std::string cohort = provider->GetPlayerCohort();
        const std::string drawn =
            ToolkitABCohortProvider::CohortForDraw(expected.NextDouble(), provider->cohortsDef);
        EXPECT_EQ(cohort, drawn);
        EXPECT_THAT(saved, ElementsAre(drawn));
        EXPECT_THAT(world.log().Texts(LogLevel::Info),
                    ElementsAre("Saved cohort was : ", "Draw cohort result : " + drawn,
                                "New cohort " + drawn + " set"));

        // The second question must give the same cohort with no further load or save, as the two
        // counts below show.
        EXPECT_EQ(provider->GetPlayerCohort(), cohort);
        EXPECT_EQ(loads, 1) << "later questions of the run do not load again";
        EXPECT_EQ(saved.size(), 1u);
    }
}

TEST_F(CohortTest, AStoredCohortIsKeptWithoutADraw) {
    SetUpStore("Control");
    EXPECT_EQ(provider->GetPlayerCohort(), "Control");
    EXPECT_THAT(saved, IsEmpty());
    EXPECT_THAT(world.log().Texts(LogLevel::Info), ElementsAre("Saved cohort was : Control"));
}

TEST_F(CohortTest, SetupForgetsTheCohortSoTheNextQuestionReloadsIt) {
    SetUpStore("A");
    EXPECT_EQ(provider->GetPlayerCohort(), "A");
    SetUpStore("B");
    EXPECT_EQ(provider->GetPlayerCohort(), "B");
    // One load for each Setup.
    EXPECT_EQ(loads, 2);
}

TEST_F(CohortTest, MissingCallbacksAreReportedAndNothingIsKept) {
    // Setup has not been called here, so there is no callback to load with.
    EXPECT_EQ(provider->GetPlayerCohort(), "");
    EXPECT_EQ(provider->GetPlayerCohort(), "");
    EXPECT_EQ(
        world.log().Count(LogLevel::Error,
                          "Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate"),
        2u)
        << "nothing is cached: every question tries again";

    world.log().Clear();
    // Loading now works but finds nothing, so the provider goes on to a draw. Without a save
    // callback that draw is dropped: the answer is empty and the one error concerns saving.
    provider->Setup([] { return std::optional<std::string>(); }, nullptr);
    EXPECT_EQ(provider->GetPlayerCohort(), "") << "the drawn cohort cannot be saved";
    EXPECT_THAT(
        world.log().Texts(LogLevel::Error),
        ElementsAre("Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate"));
    EXPECT_FALSE(provider->currentCohort.has_value()) << "no draw is stored";
}

TEST_F(CohortTest, AvailableCohortsAreTheControlCohortThenTheListedOnes) {
    EXPECT_THAT(provider->GetAvailableCohorts(), ElementsAre("Control", "A", "B"));
    // Without a table only the control cohort remains.
    EXPECT_THAT(ToolkitABCohortProvider::GetAvailableCohorts({}), ElementsAre("Control"));
}

TEST_F(CohortTest, SettingACohortSavesItAndLogsIt) {
    SetUpStore("A");
    provider->SetCurrentCohort("B");
    EXPECT_EQ(provider->GetPlayerCohort(), "B");
    // Saving also updates the store, so a reload would give "B" too; this list proves that the
    // save happened, and only once.
    EXPECT_THAT(saved, ElementsAre("B"));
    EXPECT_EQ(world.log().Count(LogLevel::Info, "New cohort B set"), 1u);
}

TEST(CohortContent, TheAuthoredTableListsTwoCohortsBesidesControl) {
    test::TestWorld world;
    const engine::Ref<ABCohortsDef> def = world.Content().Get<ABCohortsDef>("defs/ABCohorts");
    ASSERT_TRUE(def.alive());
    EXPECT_THAT(ToolkitABCohortProvider::GetAvailableCohorts(def), ElementsAre("Control", "A", "B"));
    // Control, A and B each take one share of the draw, so three shares must fit in 1. At 0.4 the
    // sums would be 0.4, 0.8 and 1.2, leaving B only 0.2.
    EXPECT_LE(def->cohortPercentageChance * 3, 1.0f);
}

} // namespace
} // namespace Toolkit::ABTests
