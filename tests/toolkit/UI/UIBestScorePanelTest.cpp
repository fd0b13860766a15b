/*
 * Checks that Setup puts the panel at a world position and sets its counter straight to the score.
 */
#include "toolkit/UI/UIBestScorePanel.h"

#include "tests/support/TestWorld.h"
#include "toolkit/UI/UIIncrementableCounter.h"

#include <gtest/gtest.h>

using namespace engine;
using Toolkit::UI::UIBestScorePanel;
using Toolkit::UI::UIIncrementableCounter;

TEST(UIBestScorePanel, MovesToThePlaceAndShowsTheScoreWithoutCounting) {
    test::TestWorld world;
    SceneObject& parent = world.Create("Hud");
    // The offset parent tells world from local placement: writing (1, 2, 3) as a local position
    // would end at (11, 2, 3).
    parent.Node().SetPosition({10, 0, 0});
    const Ref<UIBestScorePanel> panel = world.CreateWith<UIBestScorePanel>("Best", &parent.Node());
    panel->scoreCounter = world.CreateWith<UIIncrementableCounter>("Counter");
    panel->Setup({1, 2, 3}, 420);
    EXPECT_EQ(panel->Node().Position(), Vec3(1, 2, 3));
    EXPECT_EQ(panel->scoreCounter->currentValue(), 420);
    EXPECT_EQ(panel->scoreCounter->targetValue, 420);
}
