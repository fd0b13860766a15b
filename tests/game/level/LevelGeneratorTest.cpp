/*
 * Checks LevelGenerator::GenerateLevel against small hand-built progressions: fixed ends,
 * difficulty pools, forced sections, avoided sections and refills. The tests fill the fixture's
 * progression and its single level row, call Generate with a seeded generator, and compare the
 * names or difficulties of the sections that come back. Where the use of random numbers matters, a
 * twin generator with the same seed repeats the expected draws, and InStep then compares the next
 * value of both. The log of the test world shows when a difficulty ran out or had no sections at
 * all.
 */
#include "game/level/LevelGenerator.h"
#include "game/flow/CoreDef.h"
#include "game/flow/ProgressionDef.h"
#include "game/level/Section.h"
#include "platform/core/Log.h"
#include "platform/core/SeededGenerator.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using SectionList = LevelGenerator::SectionList;

namespace {

// One level row that serves every index; section templates live outside any scene.
class LevelGeneration : public ::testing::Test {
protected:
    // The default initialisers of progression and def have already run when this body starts. As
    // def is declared last it is destroyed first, while the progression it points to still exists.
    LevelGeneration() {
        def->progression = progression.get();
        progression->levels.emplace_back();
        Level().randomDiffPool = {Diff(1)};
    }

    engine::Ref<Section> MakeSection(const std::string& name, int difficulty) {
        // Holding the objects through unique_ptr keeps their addresses fixed when the vector
        // grows, so sections made earlier stay valid.
        engine::SceneObject& root = *templates.emplace_back(std::make_unique<engine::SceneObject>(name));
        engine::Ref<Section> section = root.AddComponent<Section>();
        section->difficulty = difficulty;
        return section;
    }
    // Unlike a bare MakeSection, this puts the section among those the generator may draw.
    engine::Ref<Section> AddToDraw(const std::string& name, int difficulty) {
        return progression->sections.emplace_back(MakeSection(name, difficulty));
    }
    static DifficultyPoolElem Diff(int difficulty, int weight = 1) {
        DifficultyPoolElem e;
        e.element = difficulty;
        e.weight = weight;
        return e;
    }
    LevelDef& Level() { return progression->levels.front(); }

    // The index 7 turns up again in the expected warning text, "referenced in level 7".
    SectionList Generate(engine::SeededGenerator& random, const SectionList& forceLevel = {},
                         const SectionList& previous = {}) {
        return LevelGenerator::GenerateLevel(*def, 7, random, forceLevel, previous);
    }
    static std::vector<std::string> Names(const SectionList& sections) {
        std::vector<std::string> names;
        for (const engine::Ref<Section>& s : sections)
            names.push_back(s->GetSceneObject().GetName());
        return names;
    }
    // Whether random has consumed exactly what twin has.
    static bool InStep(engine::SeededGenerator& random, engine::SeededGenerator& twin) {
        // Takes one value from both generators, so it belongs at the end of a test. One draw more
        // or fewer on either side leaves them at different places in the same sequence.
        return random.Next() == twin.Next();
    }

    test::TestWorld world;
    std::vector<std::unique_ptr<engine::SceneObject>> templates;
    std::unique_ptr<ProgressionDef> progression = std::make_unique<ProgressionDef>();
    std::unique_ptr<CoreDef> def = std::make_unique<CoreDef>();
};

TEST_F(LevelGeneration, DrawsEveryPositionBetweenTheFixedSectionsWithTheAlternatePoolAtOddPositions) {
    const engine::Ref<Section> initial = MakeSection("Initial", 0);
    const engine::Ref<Section> final = MakeSection("Final", 0);
    // Three sections per difficulty cover the largest demand on one of them, the 1, 1, 1 case, so
    // no refill plays a part here.
    for (int i = 0; i < 3; ++i) {
        AddToDraw("Easy" + std::to_string(i), 1);
        AddToDraw("Hard" + std::to_string(i), 2);
    }
    // Odd and even are counted over the whole level, the initial section included: with it at
    // index 0, index 1 is odd and draws difficulty 2, which gives I, 2, 1. A sectionCount of 1
    // still yields both fixed sections.
    const struct {
        bool initial;
        bool final;
        bool alternate;
        int sectionCount;
        std::vector<std::string> level; // I and F, or the difficulty drawn
    } cases[] = {
        {false, false, true, 3, {"1", "2", "1"}}, {false, false, false, 3, {"1", "1", "1"}},
        {true, true, true, 3, {"I", "2", "F"}},   {true, true, true, 2, {"I", "F"}},
        {true, true, true, 1, {"I", "F"}},        {true, false, true, 3, {"I", "2", "1"}},
        {false, true, true, 3, {"1", "2", "F"}},  {true, true, true, 5, {"I", "2", "1", "2", "F"}},
    };
    for (const auto& c : cases) {
        progression->initialSection = c.initial ? initial : engine::Ref<Section>();
        progression->finalSection = c.final ? final : engine::Ref<Section>();
        // With an empty alternate pool the odd positions use randomDiffPool as well, hence 1, 1, 1
        // in the second case.
        Level().randomDiffPoolAlt = c.alternate ? std::vector{Diff(2)} : std::vector<DifficultyPoolElem>{};
        Level().sectionCount = c.sectionCount;
        engine::SeededGenerator random(3);
        std::vector<std::string> level;
        for (const engine::Ref<Section>& s : Generate(random))
            level.push_back(s == initial ? "I" : s == final ? "F" : std::to_string(s->difficulty));
        EXPECT_EQ(level, c.level) << "initial " << c.initial << ", final " << c.final << ", alternate "
                                  << c.alternate << ", sectionCount " << c.sectionCount;
    }
}

TEST_F(LevelGeneration, EachDrawTakesOneIntegerForTheDifficultyAndOneToPickAmongSeveralSections) {
    AddToDraw("EasyA", 1);
    AddToDraw("EasyB", 1);
    AddToDraw("Hard", 2);
    Level().randomDiffPoolAlt = {Diff(2)};
    Level().sectionCount = 3;
    engine::SeededGenerator random(11);
    engine::SeededGenerator twin(11);

    const SectionList level = Generate(random);

    // The difficulty costs an integer even though the pool has a single entry, so the twin must
    // draw it too.
    twin.Next(0, 2);                                                    // index 0: difficulty 1
    const std::string first = twin.Next() % 2 == 0 ? "EasyA" : "EasyB"; // of two
    twin.Next(0, 2);                                                    // index 1: difficulty 2, one section
    twin.Next(0, 2);                                                    // index 2: difficulty 1, one left
    // A drawn section is not offered again while another of its difficulty remains, so the last
    // position gets the easy section that the first did not, without a second integer.
    const std::string last = first == "EasyA" ? "EasyB" : "EasyA";
    EXPECT_THAT(Names(level), ElementsAre(first, "Hard", last));
    EXPECT_TRUE(InStep(random, twin));
}

// The two fixed sections use up the sectionCount of 2. InStep shows that not even a difficulty was
// drawn for a position that does not exist.
TEST_F(LevelGeneration, AFixedStartAndEndWithNoRoomBetweenDrawNothing) {
    progression->initialSection = MakeSection("Initial", 0);
    progression->finalSection = MakeSection("Final", 0);
    AddToDraw("Easy", 1);
    Level().sectionCount = 2;
    engine::SeededGenerator random(5);
    engine::SeededGenerator twin(5);
    EXPECT_THAT(Names(Generate(random)), ElementsAre("Initial", "Final"));
    EXPECT_TRUE(InStep(random, twin));
}

TEST_F(LevelGeneration, ADebugOverrideReplacesTheMiddleEvenOfALevelWithForcedSections) {
    progression->initialSection = MakeSection("Initial", 0);
    progression->finalSection = MakeSection("Final", 0);
    AddToDraw("Easy", 1);
    Level().sectionCount = 4;
    // Gives the override something to beat: Forced must not appear in the result.
    Level().forcedSections = {MakeSection("Forced", 1)};
    // Neither section is in progression->sections, and Tried has a difficulty the pool lacks. The
    // override is taken as given, in its own order.
    const SectionList forceLevel = {MakeSection("Tried", 3), MakeSection("TriedToo", 1)};
    engine::SeededGenerator random(5);
    engine::SeededGenerator twin(5);
    EXPECT_THAT(Names(Generate(random, forceLevel)), ElementsAre("Initial", "Tried", "TriedToo", "Final"));
    EXPECT_TRUE(InStep(random, twin));
}

// The forced list also sets the length: despite a sectionCount of 5 the level has 1 + 3 = 4
// sections. Second standing before First would expose sorting, and its repeat would expose the
// removal of equal names.
TEST_F(LevelGeneration, ForcedSectionsOfTheLevelRowAreTheMiddleInTheirOrderAndLeaveTheGeneratorAlone) {
    progression->initialSection = MakeSection("Initial", 0);
    AddToDraw("Easy", 1);
    Level().sectionCount = 5;
    Level().forcedSections = {MakeSection("Second", 2), MakeSection("First", 1), MakeSection("Second", 2)};
    engine::SeededGenerator random(8);
    engine::SeededGenerator twin(8);
    EXPECT_THAT(Names(Generate(random)), ElementsAre("Initial", "Second", "First", "Second"));
    EXPECT_TRUE(InStep(random, twin));
}

// Positions 0 and 1 use up both easy sections. Position 2 finds none, which is logged and
// refilled, and position 3 takes the one left. That empties the supply again, but no further draw
// asks for it, hence a single log line.
TEST_F(LevelGeneration, AnExhaustedDifficultyIsLoggedOnceAndRefilledWithAllItsSections) {
    AddToDraw("EasyA", 1);
    AddToDraw("EasyB", 1);
    Level().sectionCount = 4;
    for (int seed = 0; seed < 16; ++seed) {
        // The log belongs to the fixture's world and would otherwise carry lines over from the
        // previous seed.
        world.log().Clear();
        engine::SeededGenerator random(seed);
        const SectionList level = Generate(random);
        ASSERT_EQ(level.size(), 4u);
        EXPECT_THAT(Names({level[0], level[1]}), UnorderedElementsAre("EasyA", "EasyB")) << "seed " << seed;
        EXPECT_THAT(Names({level[2], level[3]}), UnorderedElementsAre("EasyA", "EasyB")) << "seed " << seed;
        EXPECT_THAT(world.log().Texts(engine::LogLevel::Info), ElementsAre("No more section with diff 1"))
            << "seed " << seed;
        EXPECT_TRUE(world.log().Texts(engine::LogLevel::Warning).empty()) << "seed " << seed;
    }
}

// Both messages are due: the supply for difficulty 5 is empty, and no section exists to refill it.
// The draw then falls back on the whole list, where Played counts again although it was passed as
// previous, so the 16 seeds together must bring up both names.
TEST_F(LevelGeneration, ADifficultyNoSectionHasIsWarnedAboutAndAnySectionIsDrawnEvenAnAvoidedOne) {
    const engine::Ref<Section> played = AddToDraw("Played", 1);
    AddToDraw("Hard", 2);
    Level().randomDiffPool = {Diff(5)};
    Level().sectionCount = 1;
    std::set<std::string> drawn;
    for (int seed = 0; seed < 16; ++seed) {
        world.log().Clear();
        engine::SeededGenerator random(seed);
        const std::vector<std::string> level = Names(Generate(random, {}, {played}));
        ASSERT_EQ(level.size(), 1u);
        drawn.insert(level[0]);
        EXPECT_THAT(world.log().Texts(engine::LogLevel::Info), ElementsAre("No more section with diff 5"));
        EXPECT_THAT(world.log().Texts(engine::LogLevel::Warning),
                    ElementsAre("No section with difficulty 5 found, referenced in level 7. Will use random "
                                "other difficulty"));
    }
    EXPECT_THAT(drawn, UnorderedElementsAre("Played", "Hard"));
}

// With both entries of Played held back, the first draw has Fresh alone. The second finds the
// difficulty empty and refills it, Played included. Were one entry left in at the start, some
// seeds would open the level with it.
TEST_F(LevelGeneration, AnAvoidedSectionComesBackOnlyOnceItsDifficultyRunsOut) {
    const engine::Ref<Section> previous = AddToDraw("Played", 1);
    progression->sections.push_back(previous); // every occurrence is avoided
    AddToDraw("Fresh", 1);
    Level().sectionCount = 2;
    std::set<std::string> refills;
    for (int seed = 0; seed < 32; ++seed) {
        engine::SeededGenerator random(seed);
        const std::vector<std::string> level = Names(Generate(random, {}, {previous}));
        ASSERT_EQ(level.size(), 2u);
        EXPECT_EQ(level[0], "Fresh") << "seed " << seed;
        refills.insert(level[1]);
    }
    EXPECT_THAT(refills, ::testing::Contains("Played")) << "the refill holds the avoided section";
}

TEST_F(LevelGeneration, TheSameSeedGivesTheSameLevel) {
    for (int i = 0; i < 4; ++i) {
        AddToDraw("Easy" + std::to_string(i), 1);
        AddToDraw("Mid" + std::to_string(i), 2);
        AddToDraw("Hard" + std::to_string(i), 3);
    }
    Level().randomDiffPool = {Diff(1, 2), Diff(2, 3), Diff(3, 1)};
    Level().randomDiffPoolAlt = {Diff(3), Diff(2)};
    Level().sectionCount = 8;
    // Collects the distinct levels over the seeds, so that a generator which ignores its random
    // source cannot pass.
    std::set<std::vector<std::string>> levels;
    for (int seed = 0; seed < 8; ++seed) {
        engine::SeededGenerator random(seed);
        engine::SeededGenerator again(seed);
        const std::vector<std::string> level = Names(Generate(random));
        EXPECT_EQ(level, Names(Generate(again))) << "seed " << seed;
        levels.insert(level);
    }
    EXPECT_GT(levels.size(), 1u) << "the seed matters";
}

} // namespace
