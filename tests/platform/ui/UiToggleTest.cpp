/*
 * Drives a toggle from code and by scripted taps, and checks its state, its check mark and its
 * notifications together. The fixture's listener appends each reported value to a list, so the
 * tests can compare the exact sequence.
 */
#include "platform/ui/UiToggle.h"

#include "platform/ui/UiImage.h"
#include "tests/platform/ui/UiTestScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using ::testing::ElementsAre;
using uitest::Screen;

namespace {

// A toggle (starting on) whose check mark is a child image; every notification is noted.
struct ToggleScreen : Screen {
    ToggleScreen() {
        toggle = Add<UiImage>("Toggle", {120, 120})->GetSceneObject().AddComponent<UiToggle>();
        check = Add<UiImage>("Check", {80, 80}, {}, &toggle->Node());
        // Ties the image to the state; the tests read its enabled flag to see whether the mark
        // shows.
        toggle->graphic = check;
        toggle->onValueChanged.AddListener([this](bool on) { changes.push_back(on); });
    }
    Ref<UiToggle> toggle;
    Ref<UiImage> check;
    std::vector<bool> changes;
};

} // namespace

TEST(UiToggle, NotifiesChangesOfStateOnly) {
    ToggleScreen s;
    s.toggle->SetIsOn(true);
    EXPECT_TRUE(s.changes.empty()) << "already on";
    s.toggle->SetIsOn(false);
    s.toggle->SetIsOn(false);
    s.toggle->SetIsOn(true);
    // Four calls, two notes: the first call and the repeated one leave the state as it was.
    EXPECT_THAT(s.changes, ElementsAre(false, true));
    EXPECT_TRUE(s.check->enabled());
}

TEST(UiToggle, SetsItsStateWithoutNotifyingWhenAsked) {
    ToggleScreen s;
    s.toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(s.toggle->IsOn());
    EXPECT_FALSE(s.check->enabled()) << "the check mark follows the state";
    EXPECT_TRUE(s.changes.empty());
    // Notifies again because the silent call really had switched the toggle off.
    s.toggle->SetIsOn(true);
    EXPECT_THAT(s.changes, ElementsAre(true));
}

TEST(UiToggle, FlipsOnEachClickWhileInteractable) {
    ToggleScreen s;
    // The toggle lies at the screen's centre, so both taps hit it.
    s.input->touches.Tap(Screen::kCentre).Tap(Screen::kCentre);
    s.Play();
    EXPECT_THAT(s.changes, ElementsAre(false, true));

    s.toggle->interactable = false;
    s.input->touches.Tap(Screen::kCentre);
    s.Play();
    EXPECT_THAT(s.changes, ElementsAre(false, true));
    EXPECT_TRUE(s.toggle->IsOn());
}
