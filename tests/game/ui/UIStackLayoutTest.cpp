// Lists laid out at run time: the section markers in a row, the debug panel's buttons in a column.

#include "game/ui/UIStackLayout.h"

#include "platform/ui/UiRect.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

TEST(UIStackLayout, LinesUpTheActiveChildrenCentredOnTheGroup) {
    const struct {
        bool vertical;
        Vec2 pivot;
        std::vector<float> expected; // along the axis, one per active child
    } cases[] = {
        // Lengths 100, 50 and 150 (the inactive 70 does not count) with spacing 10: 320 in all, from the
        // left edge at -160 or the top edge at +160.
        {false, {0.5f, 0.5f}, {-110, -25, 85}},
        {false, {0, 0.5f}, {-160, -50, 10}},
        {true, {0.5f, 0.5f}, {110, 25, -85}},
        {true, {0.5f, 1}, {160, 50, -10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "vertical " << c.vertical << ", pivot " << c.pivot.x << "," << c.pivot.y);
        test::TestWorld world;
        SceneObject& group = world.Create("Group");
        group.AddComponent<UiRect>()->sizeDelta = {500, 500};
        const Ref<UIStackLayout> layout = group.AddComponent<UIStackLayout>();
        layout->vertical = c.vertical;
        layout->spacing = 10;
        std::vector<Ref<UiRect>> children;
        for (const float length : {100.0f, 70.0f, 50.0f, 150.0f}) {
            const Ref<UiRect> rect = world.Create("Child", &group.Node()).AddComponent<UiRect>();
            rect->sizeDelta = c.vertical ? Vec2{40, length} : Vec2{length, 40};
            rect->pivot = c.pivot;
            children.push_back(rect);
        }
        children[1]->GetSceneObject().SetActive(false);
        children.erase(children.begin() + 1);
        world.Frame();
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Vec2 p = children[i]->anchoredPosition;
            EXPECT_FLOAT_EQ(c.vertical ? p.y : p.x, c.expected[i]) << "child " << i;
            EXPECT_FLOAT_EQ(c.vertical ? p.x : p.y, 0) << "child " << i;
        }
    }
}

} // namespace
