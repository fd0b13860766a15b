/*
 * Checks how the groups on an object's ancestors combine into one state. Alpha values multiply,
 * while a single false is enough to clear either flag; an enabled group that ignores its parents
 * ends the walk upwards.
 */
#include "platform/ui/UiGroup.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(UiGroup, CombinesTheGroupsAboveUpToOneThatIgnoresItsParents) {
    test::TestWorld world;
    SceneObject& screen = world.Create("Screen");
    SceneObject& panel = world.Create("Panel", &screen.Node());
    SceneObject& popup = world.Create("Popup", &panel.Node());
    SceneObject& button = world.Create("Button", &popup.Node());
    const Ref<UiGroup> outer = screen.AddComponent<UiGroup>();
    const Ref<UiGroup> middle = panel.AddComponent<UiGroup>();
    const Ref<UiGroup> inner = popup.AddComponent<UiGroup>();
    outer->alpha = 0.5f;
    outer->blocksRaycasts = false;
    middle->alpha = 0.5f;
    middle->interactable = false;

    // Button has no group of its own. The default inner group changes nothing, so alpha is 0.5 x
    // 0.5 = 0.25, with one flag cleared by each outer group.
    UiGroupState s = UiGroup::StateAt(button);
    EXPECT_FLOAT_EQ(s.alpha, 0.25f);
    EXPECT_FALSE(s.interactable);
    EXPECT_FALSE(s.blocksRaycasts);

    inner->ignoreParentGroups = true;
    inner->alpha = 0.8f;
    s = UiGroup::StateAt(button);
    EXPECT_FLOAT_EQ(s.alpha, 0.8f);
    EXPECT_TRUE(s.interactable);
    EXPECT_TRUE(s.blocksRaycasts);

    // Disabling drops both its alpha and its cut-off: the outer groups count again, and 0.8 is not
    // multiplied in, which would give 0.2.
    inner->SetEnabled(false);
    EXPECT_FLOAT_EQ(UiGroup::StateAt(button).alpha, 0.25f) << "a disabled group has no effect";
}
