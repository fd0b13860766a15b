/*
 * Casts points into a small tree of UI elements and compares the names hit, front-most first, with
 * an expected list. Screen builds the tree under one canvas; a case then changes a single aspect,
 * such as an active flag or a group, before HitsAt runs the raycast. No frame is run in between,
 * so the raycast has to see such changes at once. A last test adds a second canvas to show that
 * sorting order between canvases outweighs the order within them.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A 540 x 960 window over the reference canvas: Background fills it; Panel (600 x 600, centred) holds
// Button (200 x 100) with its Label; Overlay (300 x 300) is Panel's later sibling, drawn over it.
struct Screen {
    explicit Screen(test::TestWorld& world) : w(world) {
        // At half the reference size the scale is 0.5, so sizes below are canvas units while the
        // points tested are pixels: the 600 wide Panel covers 300 pixels, from x 120 to 420.
        UiCanvas::SetAllScreenSizes(540, 960);
        canvas = w.CreateWith<UiCanvas>("Canvas");
        background = Image("Background", canvas->Node(), {0, 0}, {1, 1}, {0, 0});
        panel = Image("Panel", background->Node(), {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 600});
        button = Image("Button", panel->Node(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
        // Anchors at opposite corners with a zero size stretch the label over the whole button, so
        // a point on one is on the other.
        label = Element<UiText>("Label", button->Node(), {0, 0}, {1, 1}, {0, 0});
        overlay = Image("Overlay", background->Node(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
    }
    // The window size is static and would otherwise carry over into tests that expect the
    // reference size.
    ~Screen() { UiCanvas::SetAllScreenSizes(1080, 1920); }

    template <class G>
    Ref<G> Element(const std::string& name, SceneNode& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size) {
        // Creation order is drawing order among siblings, which is why Overlay, made after Panel,
        // comes out in front of it and of everything inside it.
        SceneObject& o = w.Create(name, &parent);
        const Ref<UiRect> rect = o.AddComponent<UiRect>();
        rect->anchorMin = anchorMin;
        rect->anchorMax = anchorMax;
        rect->sizeDelta = size;
        return o.AddComponent<G>();
    }
    Ref<UiImage> Image(const std::string& name, SceneNode& parent, Vec2 anchorMin, Vec2 anchorMax,
                       Vec2 size) {
        return Element<UiImage>(name, parent, anchorMin, anchorMax, size);
    }

    // Hits are turned into names so that a failed comparison prints readable lists; their order is
    // kept as the raycast gave it.
    std::vector<std::string> HitsAt(Vec2 screenPoint) const {
        std::vector<Ref<UiRect>> hits;
        UiEventSystem::RaycastAll(screenPoint, hits);
        std::vector<std::string> names;
        for (const Ref<UiRect>& h : hits)
            names.push_back(h->GetName());
        return names;
    }

    // Held by reference: the world must be declared before the screen and outlive it.
    test::TestWorld& w;
    Ref<UiCanvas> canvas;
    Ref<UiImage> background, panel, button, overlay;
    Ref<UiText> label;
};

const Vec2 kCentre{270, 480};

} // namespace

// Children come before their parents, since they are drawn over them. The edge case uses x = 270 +
// 150 = 420, exactly the right edge of Panel, so an edge counts as inside; Overlay reaches only to
// 270 + 75 = 345 there. Turning off the Panel graphic removes just that graphic, while making its
// object inactive removes its children too.
TEST(UiEventSystem, ListsTheElementsUnderAPointFrontMostFirst) {
    const struct {
        const char* what;
        std::function<void(Screen&)> change;
        Vec2 point;
        std::vector<std::string> hits;
    } cases[] = {
        {"everything", [](Screen&) {}, kCentre, {"Overlay", "Label", "Button", "Panel", "Background"}},
        {"an inactive element",
         [](Screen& s) { s.overlay->GetSceneObject().SetActive(false); },
         kCentre,
         {"Label", "Button", "Panel", "Background"}},
        {"an inactive parent",
         [](Screen& s) { s.panel->GetSceneObject().SetActive(false); },
         kCentre,
         {"Overlay", "Background"}},
        {"a graphic that is no raycast target",
         [](Screen& s) { s.label->raycastTarget = false; },
         kCentre,
         {"Overlay", "Button", "Panel", "Background"}},
        {"a disabled graphic",
         [](Screen& s) { s.panel->SetEnabled(false); },
         kCentre,
         {"Overlay", "Label", "Button", "Background"}},
        {"a group that does not block raycasts",
         [](Screen& s) { s.panel->GetSceneObject().AddComponent<UiGroup>()->blocksRaycasts = false; },
         kCentre,
         {"Overlay", "Background"}},
        {"a group inside it that ignores its parents",
         [](Screen& s) {
             s.panel->GetSceneObject().AddComponent<UiGroup>()->blocksRaycasts = false;
             // The inner group cuts the button and its label off from the group on Panel, so those
             // two are hit again while Panel itself stays out.
             s.button->GetSceneObject().AddComponent<UiGroup>()->ignoreParentGroups = true;
         },
         kCentre,
         {"Overlay", "Label", "Button", "Background"}},
        {"a transparent group that still blocks",
         [](Screen& s) { s.panel->GetSceneObject().AddComponent<UiGroup>()->alpha = 0; },
         kCentre,
         {"Overlay", "Label", "Button", "Panel", "Background"}},
        {"a corner of the screen", [](Screen&) {}, {5, 5}, {"Background"}},
        {"the panel's edge, outside the overlay", [](Screen&) {}, {270 + 150, 480}, {"Panel", "Background"}},
        {"off the screen", [](Screen&) {}, {-1, 480}, {}},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that an element switched off in one case is present again in
        // the next.
        test::TestWorld world;
        Screen screen(world);
        c.change(screen);
        EXPECT_EQ(screen.HitsAt(c.point), c.hits) << c.what;
    }
}

TEST(UiEventSystem, PutsCanvasesOfAHigherSortingOrderInFront) {
    test::TestWorld world;
    Screen screen(world);
    const Ref<UiCanvas> popup = world.CreateWith<UiCanvas>("PopupCanvas");
    popup->sortingOrder = 1;
    SceneObject& blocker = world.Create("Blocker", &popup->Node());
    const Ref<UiRect> rect = blocker.AddComponent<UiRect>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {};
    // A fully clear colour does not take an image out of the raycast; Blocker is still expected in
    // both lists.
    blocker.AddComponent<UiImage>()->colour = Colour::Clear();

    EXPECT_EQ(screen.HitsAt({5, 5}), (std::vector<std::string>{"Blocker", "Background"}));
    // The new order applies to the very next raycast, with nothing to refresh.
    popup->sortingOrder = -1;
    EXPECT_EQ(screen.HitsAt({5, 5}), (std::vector<std::string>{"Background", "Blocker"}));
}
