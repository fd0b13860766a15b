/*
 * Tests the language row that a live LocalizationManager contributes to the debug GUI. The fixture
 * wires one manager to three locales, and a RecordingDebugGui takes the place of a screen:
 * PressNext names the button the next draw reports as pressed, Draw runs the rows, and Rows holds
 * what that draw produced. The tests read captions and colours from the recorded row and the
 * resulting choice from the manager.
 */
#include "toolkit/Localization/LocalizationManager.h"

#include "platform/ui/RecordingDebugGui.h"
#include "tests/support/TestWorld.h"
#include "tests/toolkit/Localization/LocalizationFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Toolkit::Localization {
namespace {

using engine::Colour;
using engine::DeviceLanguage;
using engine::RecordingDebugGui;

// Text colour of the current locale's button; the other buttons are white.
constexpr Colour kGreen{0, 1, 0};
constexpr Colour kWhite{1, 1, 1};

// English (the fallback), French and German locales; the manager starts on French.
class LocalizationDebugRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        english = locales.Add(DeviceLanguage::English, "EN", {});
        french = locales.Add(DeviceLanguage::French, "FR", {});
        german = locales.Add(DeviceLanguage::German, "DE", {});
        engine::SceneObject& object = world.Create("Localization");
        // The object stays off while the list is assigned, so the creation hook, which runs on
        // activation, already finds it.
        object.SetActive(false);
        manager = object.AddComponent<LocalizationManager>();
        manager->localesList = locales.List();
        object.SetActive(true);
        // Set explicitly, so the tests start on French whatever the creation hook chose.
        manager->SetLanguage(DeviceLanguage::French);
    }

    // The one row of a draw, as caption/colour pairs.
    std::vector<std::pair<std::string, Colour>> Buttons() const {
        // The fatal ASSERT macros need a void function, so this only records the failure; the
        // check for an empty list below then keeps Rows()[0] from being read.
        EXPECT_EQ(gui.Rows().size(), 1u);
        std::vector<std::pair<std::string, Colour>> buttons;
        if (gui.Rows().empty()) return buttons;
        for (const auto& button : gui.Rows()[0].buttons)
            buttons.emplace_back(button.caption, button.textColour);
        return buttons;
    }

    test::TestWorld world;
    fixtures::Locales locales;
    engine::Ref<LocaleDef> english;
    engine::Ref<LocaleDef> french;
    engine::Ref<LocaleDef> german;
    engine::Ref<LocalizationManager> manager;
    RecordingDebugGui gui;
};

TEST_F(LocalizationDebugRowTest, LiveManagerDrawsOneBoxRowWithAButtonPerLocaleInListOrder) {
    gui.Draw();
    ASSERT_EQ(gui.Rows().size(), 1u);
    EXPECT_EQ(gui.Rows()[0].style, "Box");
    EXPECT_EQ(gui.Rows()[0].label, "Lang :");
    using Pair = std::pair<std::string, Colour>;
    EXPECT_THAT(Buttons(),
                ::testing::ElementsAre(Pair{"EN", kWhite}, Pair{"FR", kGreen}, Pair{"DE", kWhite}));
}

TEST_F(LocalizationDebugRowTest, PressedCaptionChoosesItsLanguageAndTheNextDrawShowsIt) {
    struct Case {
        const char* caption;
        engine::Ref<LocaleDef> expected;
    };
    // The manager starts on French, so the order DE, EN, FR makes each press a real change of
    // language.
    for (const Case& c : {Case{"DE", german}, Case{"EN", english}, Case{"FR", french}}) {
        SCOPED_TRACE(c.caption);
        gui.PressNext(c.caption);
        gui.Draw();
        EXPECT_TRUE(manager->CurrentLocale() == c.expected);
        gui.Draw(); // the press is reported once
        EXPECT_TRUE(manager->CurrentLocale() == c.expected);
        // The colours come from the second draw, which ran after the press had been handled.
        for (const auto& [caption, colour] : Buttons())
            EXPECT_EQ(colour, caption == c.caption ? kGreen : kWhite) << caption;
    }
}

TEST_F(LocalizationDebugRowTest, UnlistedCaptionChangesNothing) {
    int changes = 0;
    // Counts change signals, so a press that announced a change without making one would be
    // noticed too.
    manager->OnLangChanged.AddListener([&] { ++changes; });
    gui.PressNext("IT");
    gui.Draw();
    EXPECT_TRUE(manager->CurrentLocale() == french);
    EXPECT_EQ(changes, 0);
}

TEST_F(LocalizationDebugRowTest, EmptyListEntriesAreSkippedAndNoListLeavesTheLabelAlone) {
    // The list is now EN, unset, FR, DE: four entries, but still three buttons.
    locales.list().locales.insert(locales.list().locales.begin() + 1, engine::Ref<LocaleDef>());
    gui.Draw();
    EXPECT_EQ(Buttons().size(), 3u);
    // With no list at all the row is still drawn, with its label and no buttons.
    manager->localesList = {};
    gui.Draw();
    ASSERT_EQ(gui.Rows().size(), 1u);
    EXPECT_EQ(gui.Rows()[0].label, "Lang :");
    EXPECT_TRUE(gui.Rows()[0].buttons.empty());
}

TEST_F(LocalizationDebugRowTest, DestroyedManagerAndSecondManagerDrawNoRow) {
    engine::SceneObject& other = world.Create("Second");
    other.AddComponent<LocalizationManager>()->localesList = locales.List();
    world.log().Clear();
    gui.Draw();
    EXPECT_EQ(gui.Rows().size(), 1u); // only the live instance registers
    engine::Scene::DestroyImmediate(manager->GetSceneObject());
    gui.Draw();
    // The second manager still exists here but does not take over the row.
    EXPECT_TRUE(gui.Rows().empty());
}

} // namespace
} // namespace Toolkit::Localization
