// The authored motion lists of the real templates: every track names a node of its own template and a
// parameter its driver declares, and in a played level the figures resolve them all and move.

#include "platform/anim/AnimationDriver.h"
#include "platform/anim/ProceduralMotion.h"
#include "platform/scene/Scene.h"
#include "tests/scenario/ScenarioSteps.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Returns null when the driver declares no such name. The pointer leads into the driver's own
// list, so it holds only while that list is unchanged.
const AnimParameter* Declared(const AnimationDriver& driver, const std::string& name) {
    const auto it = std::find_if(driver.parameters.begin(), driver.parameters.end(),
                                 [&](const AnimParameter& p) { return p.name == name; });
    return it == driver.parameters.end() ? nullptr : &*it;
}

} // namespace

TEST(MotionContent, EveryTrackNamesANodeOfItsTemplateAndADeclaredParameter) {
    // The counts are exact: a motion list added to or removed from a template needs its row here
    // changed too.
    const struct {
        const char* templ;
        std::size_t motionLists;
    } cases[] = {
        {"templates/characters/PlayerRunner", 1},
        {"templates/characters/AIRunner", 1},
        {"templates/food/Burger", 1},
        {"templates/food/BadBurger", 1},
        {"templates/princess/Princess", 2},
        {"templates/fx/StunStars", 1},
        {"templates/fx/Explosion", 1},
    };
    test::TestWorld world;
    for (const auto& c : cases) {
        const SceneObject& root = world.Content().LoadTemplate(c.templ);
        const std::vector<Ref<ProceduralMotion>> lists = root.GetComponentsInChildren<ProceduralMotion>(true);
        ASSERT_EQ(lists.size(), c.motionLists) << c.templ;
        for (const Ref<ProceduralMotion>& list : lists) {
            // A driver set on the list itself wins; otherwise one is looked up among its parents.
            const Ref<AnimationDriver> driver =
                list->driver.IsSet() ? list->driver : list->GetComponentInParent<AnimationDriver>();
            ASSERT_TRUE(driver.IsSet()) << c.templ;
            ASSERT_FALSE(list->motions.empty()) << c.templ;
            for (std::size_t i = 0; i < list->motions.size(); ++i) {
                const MotionTrack& m = list->motions[i];
                const std::string where = std::string(c.templ) + " motion " + std::to_string(i);
                ASSERT_TRUE(m.node.IsSet()) << where;
                // Catches a track that points at a node outside the template it belongs to.
                EXPECT_TRUE(m.node->Node().IsChildOf(root.Node())) << where;
                // A track may name no parameter, and then there is nothing to look up in the
                // driver.
                if (m.parameter.empty()) continue;
                const AnimParameter* p = Declared(*driver, m.parameter);
                ASSERT_NE(p, nullptr) << where << ": " << m.parameter;
                // A pop-up has to be fired by a trigger; for the other kinds any declared type
                // passes.
                if (m.kind == MotionKind::PopUp) {
                    EXPECT_EQ(p->type, AnimParameterType::Trigger) << where;
                }
            }
        }
    }
}

TEST(MotionContent, InAPlayedLevelEveryFigureResolvesItsMotionsAndTheRunnersMove) {
    test::Scenario s;
    s.Warmup(steps::kThreeAITeamsLevel, steps::kSixZoneArena);
    s.Go();

    // The AI runners set off: their drawn body leaves its rest placement while the body under it runs.
    std::vector<Vec3> rest;
    // The position is relative to the parent, so the body's run through the arena does not count,
    // only the drawn part's own motion.
    for (const Ref<Character>& c : s.core().AllCharacters)
        rest.push_back(c->mover->FindChild("Visual")->Node().LocalPosition());
    // A flag once set stays set, so a body that bobs back to its rest placement on the last frame
    // still counts as moved.
    std::vector<bool> moved(rest.size(), false);
    for (int frame = 0; frame < 240; ++frame) {
        s.Frames(1);
        for (std::size_t i = 0; i < rest.size(); ++i)
            if (!s.core().AllCharacters[i]->mover->FindChild("Visual")->Node().LocalPosition().Equals(
                    rest[i]))
                moved[i] = true;
    }
    // Starts at 1 because runner 0 is the player's, and no finger steers it in this test.
    for (std::size_t i = 1; i < moved.size(); ++i)
        EXPECT_TRUE(moved[i]) << "AI runner " << i << " bobs as it runs";

    // Keeps the loop from passing on too few lists. Four runners with one list each and four
    // princesses with two make 4 + 8 = 12, so the limit below is passed only with a burger out as
    // well.
    std::size_t started = 0;
    for (const auto& root : s.world().scene().Roots())
        for (const Ref<ProceduralMotion>& list : root->GetComponentsInChildren<ProceduralMotion>()) {
            EXPECT_EQ(list->ResolvedCount(), list->motions.size()) << list->GetSceneObject().GetName();
            ++started;
        }
    // Four runners, four princesses with their combo labels, and the burgers out in the arena.
    EXPECT_GT(started, 12u);
    // rfind with position 0 matches only at the start of the text, so a logged line fails the test
    // exactly when it begins with "Motion".
    for (const LogLine& line : s.world().log().Lines())
        EXPECT_NE(line.text.rfind("Motion", 0), 0u) << line.text;
}
