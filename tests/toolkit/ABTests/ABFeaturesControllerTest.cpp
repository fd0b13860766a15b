/*
 * Checks how ABFeaturesController turns a feature table and the player's cohort into on or off
 * answers. The fixture wires a controller to a table it owns and to a provider whose cohort the
 * tests set directly. Tests then call IsFeatureActive, whose second argument selects whether the
 * cache is used. The last test stands apart from the fixture: it loads the table from content and
 * checks that incomplete entries are refused.
 */
#include "toolkit/ABTests/ABFeaturesController.h"

#include "tests/support/TestWorld.h"
#include "toolkit/ABTests/ToolkitABCohortProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Toolkit::ABTests {
namespace {

// A controller over a feature table, its player's cohort kept by a provider the test sets.
class FeaturesTest : public ::testing::Test {
protected:
    FeaturesTest() {
        // Each entry holds an identifier, a default and the cohort modifiers. For cohort A,
        // "twice" starts off, is turned on by the first modifier and off by the last, so it ends
        // off; for B only the middle one applies and it ends on.
        table.features = {
            {"plain", true, {}},
            {"forA", false, {{"A", true}}},
            {"notForControl", true, {{"Control", false}}},
            {"twice", false, {{"A", true}, {"B", true}, {"A", false}}},
            {"plain", false, {}}, // a later entry of the same identifier is never used
        };
        provider = world.CreateWith<ToolkitABCohortProvider>("Cohorts");
        controller = world.CreateWith<ABFeaturesController>("Features");
        // The Ref points at the fixture's own table, so a test that edits the table changes what
        // the controller reads.
        controller->def = engine::Ref<ABFeaturesDef>(&table);
        controller->cohortProvider = provider;
    }

    // The player's cohort for this run ("" is no cohort).
    void Cohort(const std::string& cohort) { provider->currentCohort = cohort; }

    test::TestWorld world;
    ABFeaturesDef table;
    engine::Ref<ToolkitABCohortProvider> provider;
    engine::Ref<ABFeaturesController> controller;
};

TEST_F(FeaturesTest, TheDefaultAnswersUnlessAModifierNamesThePlayersCohortAndTheLastOneWins) {
    // Cohorts and identifiers match by exact case: "a" gets no modifier meant for "A", and "PLAIN"
    // is as unknown as "unknown", which answers off.
    const struct {
        const char* cohort;
        const char* feature;
        bool on;
    } cases[] = {
        {"Control", "plain", true},  {"Control", "forA", false}, {"Control", "notForControl", false},
        {"Control", "twice", false}, {"A", "forA", true},        {"A", "notForControl", true},
        {"A", "twice", false},       {"B", "twice", true},       {"", "forA", false},
        {"", "notForControl", true}, {"a", "forA", false},       {"Control", "unknown", false},
        {"Control", "PLAIN", false},
    };
    // Asked without the cache; with it, "twice" for B would get the answer already stored for
    // Control.
    for (const auto& c : cases) {
        Cohort(c.cohort);
        EXPECT_EQ(controller->IsFeatureActive(c.feature, false), c.on)
            << c.feature << " for cohort \"" << c.cohort << "\"";
    }
}

TEST_F(FeaturesTest, CachedAnswersStayUntilTheCacheIsCleared) {
    Cohort("B");
    EXPECT_TRUE(controller->IsFeatureActive("twice", true));
    EXPECT_FALSE(controller->IsFeatureActive("unknown", true));
    EXPECT_EQ(controller->features.size(), 2u) << "an unknown feature's false is cached too";

    // The table gives off for "twice" in cohort A, so an on answer from here can only be the one
    // cached for B.
    Cohort("A");
    EXPECT_TRUE(controller->IsFeatureActive("twice", true)) << "cached";
    EXPECT_FALSE(controller->IsFeatureActive("twice", false)) << "computed, and the cache left alone";
    EXPECT_TRUE(controller->IsFeatureActive("twice", true));

    controller->ClearCache();
    EXPECT_FALSE(controller->IsFeatureActive("twice", true)) << "recomputed for the new cohort";
}

TEST_F(FeaturesTest, WithoutATableOrAProviderNothingBreaks) {
    // Without a cohort no modifier applies, so both answers are the table's defaults. Without a
    // table there is no default either, and "plain" turns off.
    controller->cohortProvider = nullptr;
    EXPECT_FALSE(controller->IsFeatureActive("forA", false)) << "no provider: no cohort";
    EXPECT_TRUE(controller->IsFeatureActive("notForControl", false));
    controller->def = nullptr;
    EXPECT_FALSE(controller->IsFeatureActive("plain", false));
}

TEST_F(FeaturesTest, ThePlayersCohortIsAskedOncePerModifierEntry) {
    // Without a load callback every question of the provider logs its error once.
    const std::string missing =
        "Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate";
    // The provider is asked once for each modifier, not once for each feature: "twice" has three
    // modifiers, so three questions, although two of them name the same cohort.
    const struct {
        const char* feature;
        std::size_t questions;
    } cases[] = {{"plain", 0}, {"forA", 1}, {"twice", 3}, {"unknown", 0}};
    for (const auto& c : cases) {
        // Cleared for each case, so that the count covers one call only.
        world.log().Clear();
        controller->IsFeatureActive(c.feature, false);
        EXPECT_EQ(world.log().Count(engine::LogLevel::Error, missing), c.questions) << c.feature;
    }
}

TEST_F(FeaturesTest, AChangedTableIsReadAfresh) {
    Cohort("Control");
    EXPECT_TRUE(controller->IsFeatureActive("plain", false));
    // Removes the first "plain", which is on by default, and so uncovers the last entry, which is
    // off.
    table.features.erase(table.features.begin());
    EXPECT_FALSE(controller->IsFeatureActive("plain", false)) << "the other entry of the identifier";
    ABFeaturesDef other;
    // In the first table "forA" is off for Control; here it is on by default and has no modifiers,
    // so the answer shows which table was read.
    other.features = {{"forA", true, {}}};
    controller->def = engine::Ref<ABFeaturesDef>(&other);
    EXPECT_TRUE(controller->IsFeatureActive("forA", false));
}

TEST(FeaturesContent, TheAuthoredTableLoadsAndAFeatureWithoutIdIsRefused) {
    test::TestWorld world;
    const engine::Ref<ABFeaturesDef> def = world.Content().Get<ABFeaturesDef>("defs/ABFeatures");
    // Stops the test here if the asset is missing, since the next line dereferences it.
    ASSERT_TRUE(def.alive());
    EXPECT_FALSE(def->features.empty());

    ABFeature unnamed;
    // Both refusals write to this one string, so each message is checked before the next call
    // replaces it.
    std::string problem;
    EXPECT_FALSE(unnamed.Validate(problem));
    EXPECT_EQ(problem, "a feature needs an \"id\"");
    ABCohortDef nobody;
    EXPECT_FALSE(nobody.Validate(problem));
    EXPECT_EQ(problem, "a cohort modifier needs a \"cohort\" name");
}

} // namespace
} // namespace Toolkit::ABTests
