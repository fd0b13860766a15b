/*
 * Feeds viewport points to UIEdgeArrows::Place and checks whether a badge is wanted, which arrow
 * it carries and where its centre lands on the canvas. Each row of the table is one call on the
 * same component, with its margin and reserved top set once beforehand. A point inside the free
 * view gets no badge, so the checks on the placement are skipped for it.
 */
#include "game/ui/UIEdgeArrows.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* what;
    engine::Vec3 viewport;
    bool shown;
    const char* glyph;
    // Left at zero, the exact position goes unchecked and the badge need only lie within the
    // margins, as for the diagonal row.
    engine::Vec2 centre; // canvas units, when shown
};

} // namespace

// A 1000 x 2000 canvas, badges 50 units in from the edge, the top 10 % kept for the HUD: the free view
// is 1000 x 1800 around (500, 900).
TEST(UIEdgeArrows, PlacesABadgeOnTheEdgeTowardsWhatIsOffTheView) {
    test::TestWorld world;
    const engine::Ref<UIEdgeArrows> arrows = world.CreateWith<UIEdgeArrows>("Arrows");
    arrows->margin = 50;
    arrows->topReserved = 0.1f;
    const Case cases[] = {
        {"in view", {0.5f, 0.5f, 10}, false, "", {}},
        {"in a corner of the view", {0.01f, 0.89f, 10}, false, "", {}},
        {"right", {1.5f, 0.45f, 10}, true, "→", {950, 900}},
        {"left", {-0.5f, 0.45f, 10}, true, "←", {50, 900}},
        {"below", {0.5f, -1, 10}, true, "↓", {500, 50}},
        {"under the HUD", {0.5f, 0.95f, 10}, true, "↑", {500, 1750}},
        {"behind the camera, seen upwards", {0.5f, 0.9f, -10}, true, "↓", {500, 50}},
        {"down and right", {3, -1, 10}, true, "↘", {}},
    };
    for (const Case& c : cases) {
        UIEdgeArrows::Placement at;
        ASSERT_EQ(arrows->Place(c.viewport, {1000, 2000}, at), c.shown) << c.what;
        if (!c.shown) continue;
        EXPECT_EQ(std::string(at.glyph), c.glyph) << c.what;
        EXPECT_GE(at.centre.x, 50 - 0.01f) << c.what;
        EXPECT_LE(at.centre.x, 950 + 0.01f) << c.what;
        // The lowest centre is the margin, 50; the highest is 2000 less the reserved 200 and the
        // margin, 1750.
        EXPECT_GE(at.centre.y, 50 - 0.01f) << c.what;
        EXPECT_LE(at.centre.y, 1750 + 0.01f) << c.what;
        if (c.centre.x != 0 || c.centre.y != 0) {
            EXPECT_NEAR(at.centre.x, c.centre.x, 0.5f) << c.what;
            EXPECT_NEAR(at.centre.y, c.centre.y, 0.5f) << c.what;
        }
    }
}
