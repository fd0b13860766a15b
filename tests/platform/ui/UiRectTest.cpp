/*
 * Checks how anchors, pivot, position and size delta become rectangles, and how a rect and its
 * scene node stay in step. Rectangles are read in the parent's space, in the rect's own space and
 * in canvas units from the lower-left corner of the canvas, while node positions are in screen
 * pixels. Rectangles can be read straight after a change; the node and the anchored position are
 * brought into line when a frame runs.
 */
#include "platform/ui/UiRect.h"

#include "platform/ui/UiCanvas.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Filled by position in brace lists, so the order of the fields matters.
struct Layout {
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 anchoredPosition;
    Vec2 sizeDelta;
};

class UiRectTest : public ::testing::Test {
protected:
    void SetUp() override { UiCanvas::SetAllScreenSizes(1080, 1920); }
    void TearDown() override { UiCanvas::SetAllScreenSizes(1080, 1920); }

    Ref<UiRect> Element(const std::string& name, SceneNode& parent, const Layout& l) {
        const Ref<UiRect> rect = world.CreateWith<UiRect>(name, &parent);
        rect->anchorMin = l.anchorMin;
        rect->anchorMax = l.anchorMax;
        rect->pivot = l.pivot;
        rect->anchoredPosition = l.anchoredPosition;
        rect->sizeDelta = l.sizeDelta;
        return rect;
    }

    test::TestWorld world;
    // Must stay below world, which it uses while the fixture is being built. It therefore exists
    // before SetUp runs and gets its size from there.
    Ref<UiCanvas> canvas = world.CreateWith<UiCanvas>("Canvas");
};

const Layout kBadge{{0, 1}, {0, 1}, {0, 1}, {20, -20}, {200, 100}}; // top-left corner

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << what;
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f) << what;
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f) << what;
}

} // namespace

// On the 1080 x 1920 canvas, whose own space has its centre at the origin.
TEST_F(UiRectTest, LaysOutPointAndStretchedAnchorsAroundThePivot) {
    const struct {
        const char* what;
        Layout layout;
        Rect inParent;
        Rect world;
    } cases[] = {
        {"top-left badge", kBadge, {{-520, 840}, {200, 100}}, {{20, 1800}, {200, 100}}},
        {"bottom bar",
         {{0, 0}, {1, 0.1f}, {0.5f, 0.5f}, {0, 0}, {-40, 0}},
         {{-520, -960}, {1040, 192}},
         {{20, 0}, {1040, 192}}},
        {"full screen",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
         {{-540, -960}, {1080, 1920}},
         {{0, 0}, {1080, 1920}}},
        {"centre point, pivot bottom-right",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {10, 10}, {100, 50}},
         {{-90, 10}, {100, 50}},
         {{450, 970}, {100, 50}}},
        {"middle half, pivot left",
         {{0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {30, 0}, {-100, 80}},
         {{-240, -40}, {440, 80}},
         {{300, 920}, {440, 80}}},
    };
    for (const auto& c : cases) {
        const Ref<UiRect> rect = Element(c.what, canvas->Node(), c.layout);
        ExpectRect(rect->GetRectInParent(), c.inParent, c.what);
        ExpectRect(rect->GetWorldRect(), c.world, c.what);
        // A rect's own space has its pivot at the origin, so pivot {1, 0} and size 100 x 50 put
        // the minimum at {-100, 0}.
        EXPECT_EQ(rect->GetLocalRect().min,
                  (Vec2{-c.layout.pivot.x * c.inParent.size.x, -c.layout.pivot.y * c.inParent.size.y}))
            << c.what;
    }
}

TEST_F(UiRectTest, ScalesChildrenWithTheirParentsNode) {
    const Ref<UiRect> panel =
        Element("Panel", canvas->Node(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400}});
    // Doubling about the centre pivot gives 800 x 800 around {540, 960}, so it starts at {140,
    // 560}.
    panel->Node().SetLocalScale({2, 2, 1});
    const Ref<UiRect> corner = Element("Corner", panel->Node(), {{1, 1}, {1, 1}, {1, 1}, {}, {100, 100}});

    ExpectRect(panel->GetWorldRect(), {{140, 560}, {800, 800}}, "panel scaled about its pivot");
    // Measured before scaling: the panel's corner is at 200, and the pivot at the top right puts
    // the start at 200 - 100 = 100. In the world this becomes 540 + 2 x 100 = 740 and 960 + 2 x
    // 100 = 1160.
    ExpectRect(corner->GetRectInParent(), {{100, 100}, {100, 100}}, "corner in the panel");
    ExpectRect(corner->GetWorldRect(), {{740, 1160}, {200, 200}}, "corner scaled with the panel");
}

TEST_F(UiRectTest, MeasuresCanvasUnitsWhateverTheScreenSize) {
    UiCanvas::SetAllScreenSizes(540, 960);
    const Ref<UiRect> bar = Element("Bar", canvas->Node(), {{0, 0}, {1, 0.1f}, {0.5f, 0.5f}, {}, {-40, 0}});
    ExpectRect(bar->GetWorldRect(), {{20, 0}, {1040, 192}}, "bottom bar at half size");
}

TEST_F(UiRectTest, KeepsItsNodeAtThePivotInScreenPixels) {
    UiCanvas::SetAllScreenSizes(540, 960);
    const Ref<UiRect> badge = Element("Badge", canvas->Node(), kBadge);
    // The node takes its place from the layout, which runs with the frame. Locally it sits at
    // {-540 + 20, 960 - 20}; in pixels that is 270 - 520 x 0.5 = 10 and 480 + 940 x 0.5 = 950.
    world.Frame();
    EXPECT_EQ(badge->Node().LocalPosition(), (Vec3{-520, 940, 0}));
    EXPECT_EQ(badge->Node().Position(), (Vec3{10, 950, 0}));

    badge->anchoredPosition = {40, -40};
    world.Frame();
    EXPECT_EQ(badge->Node().Position(), (Vec3{20, 940, 0}));
}

TEST_F(UiRectTest, FollowsANodeMovedByCode) {
    UiCanvas::SetAllScreenSizes(540, 960);
    const Ref<UiRect> hand =
        Element("Hand", canvas->Node(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100}});
    hand->Node().SetPosition({135, 240, 0}); // a quarter of the screen's width and height
    // The moved node counts at once. In canvas units its centre is at {270, 480}, so the rect
    // starts 50 less on both axes.
    ExpectRect(hand->GetWorldRect(), {{220, 430}, {100, 100}}, "read before the layout");

    // The layout takes the move over into anchoredPosition instead of putting the node back: (135
    // - 270) / 0.5 = -270 and (240 - 480) / 0.5 = -480.
    world.Frame();
    EXPECT_EQ(hand->anchoredPosition, (Vec2{-270, -480}));
    EXPECT_EQ(hand->Node().Position(), (Vec3{135, 240, 0}));
    ExpectRect(hand->GetWorldRect(), {{220, 430}, {100, 100}}, "after the layout");
}
