/*
 * Plays scripted touches on a small screen and checks when a button counts a click, how it tints
 * its graphic and which points are reported as blocked for the game. ButtonScreen supplies a
 * button with a label and a bare image beside it, and counts clicks through a listener. A touch
 * script is queued on the input first and takes effect only when frames are run. The last test
 * asks the event system directly, without running a frame.
 */
#include "platform/ui/UiButton.h"

#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/platform/ui/UiTestScreen.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using uitest::Screen;

namespace {

// Button (200 x 100) in the middle of the screen with its Label; Plain, a bare image, to its right.
struct ButtonScreen : Screen {
    ButtonScreen() {
        // The image comes first so that the button finds a graphic on its own object to use as its
        // default target.
        button = Add<UiImage>("Button", {200, 100})->GetSceneObject().AddComponent<UiButton>();
        label = Add<UiText>("Label", {100, 40}, {}, &button->Node());
        plain = Add<UiImage>("Plain", {200, 100}, {400, 0});
        // The listener holds this, so the screen must stay where it was built for as long as the
        // button can click.
        button->onClick.AddListener([this] { ++clicks; });
    }
    Ref<UiButton> button;
    Ref<UiText> label;
    Ref<UiImage> plain;
    int clicks = 0;
};

constexpr Vec2 kOnButton = Screen::kCentre;
// Plain sits 400 to the right of the centre, 540 + 400 = 940, and covers x from 840 to 1040, clear
// of the button, which ends at 640.
constexpr Vec2 kOnPlain{940, 960};
constexpr Vec2 kNowhere{100, 100};

} // namespace

TEST(UiButton, ClicksWhenTheTouchGoesDownAndLiftsOnIt) {
    const struct {
        const char* what;
        std::function<void(ButtonScreen&)> setUp;
        std::function<void(ScriptedTouchSource&)> touch;
        int clicks;
    } cases[] = {
        {"a tap", [](ButtonScreen&) {}, [](ScriptedTouchSource& t) { t.Tap(kOnButton); }, 1},
        {"a tap on its label", [](ButtonScreen&) {},
         [](ScriptedTouchSource& t) {
             // Ten right and five up is still inside the 100 x 40 label, so the label is hit first
             // and the click has to reach the button above it in the hierarchy.
             t.Tap(kOnButton + Vec2{10, 5});
         },
         1},
        {"a press held, then lifted", [](ButtonScreen&) {},
         [](ScriptedTouchSource& t) { t.Down(kOnButton).Hold(5).Up(); }, 1},
        {"a slide off and back", [](ButtonScreen&) {},
         [](ScriptedTouchSource& t) { t.Down(kOnButton).MoveTo(kNowhere).MoveTo(kOnButton).Up(); }, 1},
        {"a lift elsewhere", [](ButtonScreen&) {},
         [](ScriptedTouchSource& t) { t.Down(kOnButton).MoveTo(kOnPlain).Up(); }, 0},
        {"a press elsewhere lifted on it", [](ButtonScreen&) {},
         [](ScriptedTouchSource& t) { t.Down(kNowhere).MoveTo(kOnButton).Up(); }, 0},
        {"a cancelled touch", [](ButtonScreen&) {},
         [](ScriptedTouchSource& t) { t.Down(kOnButton).Cancel(); }, 0},
        {"two taps", [](ButtonScreen&) {}, [](ScriptedTouchSource& t) { t.Tap(kOnButton).Tap(kOnButton); },
         2},
        {"not interactable", [](ButtonScreen& s) { s.button->interactable = false; },
         [](ScriptedTouchSource& t) { t.Tap(kOnButton); }, 0},
        {"a group above that is not interactable",
         [](ButtonScreen& s) { s.canvas->GetSceneObject().AddComponent<UiGroup>()->interactable = false; },
         [](ScriptedTouchSource& t) { t.Tap(kOnButton); }, 0},
        {"a group above that does not block raycasts",
         [](ButtonScreen& s) { s.canvas->GetSceneObject().AddComponent<UiGroup>()->blocksRaycasts = false; },
         [](ScriptedTouchSource& t) { t.Tap(kOnButton); }, 0},
        {"a transparent group above",
         [](ButtonScreen& s) { s.button->GetSceneObject().AddComponent<UiGroup>()->alpha = 0; },
         [](ScriptedTouchSource& t) { t.Tap(kOnButton); }, 1},
        {"an image drawn over it",
         [](ButtonScreen& s) {
             // Added last, it is drawn over the button and covers all of its 200 x 100, so it
             // takes the touch.
             s.Add<UiImage>("Cover", {300, 300});
         },
         [](ScriptedTouchSource& t) { t.Tap(kOnButton); }, 0},
        {"a disabled button", [](ButtonScreen& s) { s.button->SetEnabled(false); },
         [](ScriptedTouchSource& t) { t.Tap(kOnButton); }, 0},
    };
    for (const auto& c : cases) {
        // A new screen for each case keeps the click count, added groups and covers from leaking
        // into the next.
        ButtonScreen s;
        c.setUp(s);
        c.touch(s.input->touches);
        s.Play();
        EXPECT_EQ(s.clicks, c.clicks) << c.what;
    }
}

TEST(UiButton, TintsItsGraphicWhilePressedAndWhileNotInteractable) {
    ButtonScreen s;
    const Ref<UiGraphic> graphic = s.button->targetGraphic;
    ASSERT_TRUE(graphic.alive()) << "the button's own image is its target by default";
    s.input->touches.Down(kOnButton).Hold();
    // Only the press is played here; the queued hold keeps the finger down while the pressed state
    // is checked.
    s.world.Frame();
    EXPECT_TRUE(s.button->IsPressed());
    EXPECT_EQ(graphic->tint, s.button->pressedColour);
    s.input->touches.Up();
    // The lift was queued behind the hold, so more than one frame runs before the release is
    // checked.
    s.world.Frames(2);
    EXPECT_FALSE(s.button->IsPressed());
    EXPECT_EQ(graphic->tint, s.button->normalColour);
    s.button->interactable = false;
    // No touch is needed: the tint follows the interactable flag on the next frame.
    s.world.Frame();
    EXPECT_EQ(graphic->tint, s.button->disabledColour);
}

TEST(UiEventSystem, SaysWhetherATouchStartsOnAnElementThatKeepsItFromTheGame) {
    ButtonScreen s;
    EXPECT_TRUE(UiEventSystem::IsPointerOverBlockingElement(kOnButton));
    EXPECT_TRUE(UiEventSystem::IsPointerOverBlockingElement(kOnButton + Vec2{10, 5})) << "its label";
    EXPECT_FALSE(UiEventSystem::IsPointerOverBlockingElement(kOnPlain)) << "a plain image";
    EXPECT_FALSE(UiEventSystem::IsPointerOverBlockingElement(kNowhere));
    // The same cover stops a tap from clicking the button, yet the point still counts as blocked,
    // so this query looks past the front-most element.
    s.Add<UiImage>("Cover", {300, 300});
    EXPECT_TRUE(UiEventSystem::IsPointerOverBlockingElement(kOnButton))
        << "a button behind an image still counts";
}
