/*
 * Tests how LocalizationManager chooses a locale, looks texts up and fills formats. The fixture
 * creates a manager that has no locale until SetLanguage is called, and counts its OnLangChanged
 * signals. Tests then change the language or the shared locale list and compare the current
 * locale, the returned text, the log and the signal count. Because the log and the count build up
 * over a test, they are reset before the step being measured.
 */
#include "toolkit/Localization/LocalizationManager.h"

#include "platform/ui/UiText.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestWorld.h"
#include "tests/toolkit/Localization/LocalizationFixtures.h"
#include "toolkit/UI/TextWrapper.h"
#include "toolkit/UI/UIIncrementableCounter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Toolkit::Localization {
namespace {

using engine::DeviceLanguage;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// English (the fallback) and French locales, and a manager created with autoSetLang off.
class LocalizationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Besides the ordinary texts, the English table holds formats for edge cases: PAIR needs
        // two arguments, SHIFTED skips index 0, OPEN lacks its closing brace and BRACES mixes
        // escaped braces with a placeholder.
        english = locales.Add(DeviceLanguage::English, "EN",
                              {{"PLAY", "Play"},
                               {"LEVEL_FORMAT", "Level {0}"},
                               {"PAIR", "{0}/{1}"},
                               {"SHIFTED", "Level {1}"},
                               {"OPEN", "Level {0"},
                               {"BRACES", "{{0}} {0}"}});
        french =
            locales.Add(DeviceLanguage::French, "FR", {{"PLAY", "Jouer"}, {"LEVEL_FORMAT", "Niveau {0}"}});
        manager = Create(false);
        // Added once the manager exists, so a signal sent during creation would not be counted.
        manager->OnLangChanged.AddListener([this] { ++changes; });
    }

    // A manager whose fields are set before its creation hook runs.
    engine::Ref<LocalizationManager> Create(bool autoSetLang) {
        engine::SceneObject& object = world.Create("Localization");
        // Switching the object on runs the creation hook, which reads both fields. Setting them
        // afterwards would be too late for autoSetLang.
        object.SetActive(false);
        const engine::Ref<LocalizationManager> made = object.AddComponent<LocalizationManager>();
        made->localesList = locales.List();
        made->autoSetLang = autoSetLang;
        object.SetActive(true);
        return made;
    }

    test::TestWorld world;
    fixtures::Locales locales;
    engine::Ref<LocaleDef> english;
    engine::Ref<LocaleDef> french;
    engine::Ref<LocalizationManager> manager;
    int changes = 0;
};

TEST_F(LocalizationManagerTest, TheDeviceLanguagePicksItsLocaleOrTheFirstOneWithAnInformationLine) {
    const struct {
        DeviceLanguage lang;
        std::optional<std::string> langVariable; // for Unknown, the device's language
        const char* code;
        std::vector<std::string> info;
    } cases[] = {
        {DeviceLanguage::French, std::nullopt, "FR", {}},
        {DeviceLanguage::English, std::nullopt, "EN", {}},
        {DeviceLanguage::German,
         std::nullopt,
         "EN",
         {"No specific locale found for languageGerman. Using default : English"}},
        {DeviceLanguage::Unknown, "fr_FR.UTF-8", "FR", {}},
        {DeviceLanguage::Unknown,
         "C.UTF-8",
         "EN",
         {"No specific locale found for languageUnknown. Using default : English"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::DeviceLanguageName(c.lang));
        const test::ScopedEnv lang("LANG", c.langVariable);
        // One manager serves all the cases, so the log and the count of the previous case are
        // dropped first.
        world.log().Clear();
        changes = 0;

        manager->SetLanguage(c.lang);

        ASSERT_TRUE(manager->CurrentLocale().alive());
        EXPECT_EQ(manager->CurrentLocale()->languageCode, c.code);
        // The line appears only on a fallback: French finds FR and logs nothing, while German ends
        // on EN with one line.
        EXPECT_EQ(world.log().Texts(LogLevel::Info), c.info);
        // The signal is sent once per call even if the locale stays the same: the German case
        // falls back to English, which the case before it had already chosen.
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(LocalizationManagerTest, WithoutLocalesEveryLookUpGivesTheNoLocaleText) {
    // Chooses French while the list is still intact, so the first pass can show that an earlier
    // choice is dropped.
    manager->SetLanguage(DeviceLanguage::French);
    for (const int setUp : {0, 1, 2}) {
        SCOPED_TRACE(setUp);
        // A list whose single entry is unset must behave like an empty list and like no list at
        // all.
        std::vector<engine::Ref<LocaleDef>> unset{engine::Ref<LocaleDef>()};
        if (setUp == 0) locales.list().locales.clear();
        if (setUp == 1) locales.list().locales = unset;
        if (setUp == 2) manager->localesList = nullptr;
        world.log().Clear();
        changes = 0;

        manager->SetLanguage(DeviceLanguage::French);

        EXPECT_FALSE(manager->CurrentLocale().alive()) << "the earlier choice is forgotten";
        EXPECT_THAT(world.log().Texts(LogLevel::Error), ElementsAre("No locale defined"));
        EXPECT_EQ(changes, 0) << "no signal";
        // PLAY exists in both locales of the fixture, and a key missing from a locale would give
        // "#PLAY#", so "#####" shows that no locale was used.
        EXPECT_EQ(manager->Localize("PLAY"), "#####");
    }
}

TEST_F(LocalizationManagerTest, TheFirstListedLocaleOfALanguageWinsAndUnsetEntriesArePassedOver) {
    // Listed after the first French locale, so it must not be chosen.
    const engine::Ref<LocaleDef> secondFrench = locales.Add(DeviceLanguage::French, "FR2", {});
    manager->SetLanguage(DeviceLanguage::French);
    EXPECT_EQ(manager->CurrentLocale(), french);
    EXPECT_NE(manager->CurrentLocale(), secondFrench);

    // The list is now unset, EN, FR, FR2. German matches none of them, and the fallback has to
    // step over index 0 to reach EN.
    locales.list().locales.insert(locales.list().locales.begin(), engine::Ref<LocaleDef>());
    manager->SetLanguage(DeviceLanguage::German);
    EXPECT_EQ(manager->CurrentLocale(), english) << "the first locale that is set is the fallback";
}

TEST_F(LocalizationManagerTest, AutoSetLangChoosesTheDevicesLanguageAtCreation) {
    // Set before the automatic manager is created, since that is when the language is read.
    const test::ScopedEnv lang("LANG", "fr_FR.UTF-8");
    EXPECT_FALSE(manager->CurrentLocale().alive()) << "created without autoSetLang";

    // The fixture's manager is still alive; the new one nevertheless chooses and uses a locale of
    // its own.
    const engine::Ref<LocalizationManager> automatic = Create(true);
    ASSERT_TRUE(automatic->CurrentLocale().alive());
    EXPECT_EQ(automatic->CurrentLocale(), french);
    EXPECT_EQ(automatic->Localize("PLAY"), "Jouer");
}

TEST_F(LocalizationManagerTest, FormatsFillTheirPlaceholdersOrComeBackRawWithAWarning) {
    manager->SetLanguage(DeviceLanguage::English);
    const struct {
        std::string key;
        std::string text;
        bool warns;
    } cases[] = {
        {"LEVEL_FORMAT", "Level 3", false},
        {"PAIR", "3/4", false},
        {"BRACES", "{0} 3", false},
        {"MISSING", "#MISSING#", false},
        {"SHIFTED", "Level {1}", true}, // a placeholder beyond the
                                        // arguments
        {"OPEN", "Level {0", true},     // a malformed brace
    };
    for (const auto& c : cases) {
        world.log().Clear();
        // PAIR gets two arguments and the other keys one. With 3, "{{0}} {0}" gives "{0} 3": the
        // escaped pair loses one brace on each side and only the real placeholder is filled.
        EXPECT_EQ(c.key == "PAIR" ? manager->LocalizeFormat(c.key, 3, 4) : manager->LocalizeFormat(c.key, 3),
                  c.text)
            << c.key;
        const std::vector<std::string> warnings =
            c.warns ? std::vector<std::string>{"Locale key " + c.key + " does not match the required format"}
                    : std::vector<std::string>{};
        // Compares the whole list of warnings, so a key that formats well must log none, and so
        // must a missing key. The two mismatched formats log one each and return their raw text.
        EXPECT_EQ(world.log().Texts(LogLevel::Warning), warnings) << c.key;
    }
}

TEST_F(LocalizationManagerTest, TestingALocaleMakesItCurrentAndAnnouncesIt) {
    manager->SetLanguage(DeviceLanguage::English);
    changes = 0;
    // The locale is not given a manager; it finds the live one itself. TestLocale below reaches
    // the same result directly, and each call sends one signal.
    french->Test();
    EXPECT_EQ(manager->CurrentLocale(), french);
    manager->TestLocale(english);
    EXPECT_EQ(manager->CurrentLocale(), english);
    EXPECT_EQ(changes, 2);
}

TEST_F(LocalizationManagerTest, CountersWithALocalisedFormatTranslateThroughTheManager) {
    engine::SceneObject& object = world.Create("Level");
    object.AddComponent<engine::UiText>();
    const engine::Ref<UI::TextWrapper> text = object.AddComponent<UI::TextWrapper>();
    const engine::Ref<UI::UIIncrementableCounter> counter = object.AddComponent<UI::UIIncrementableCounter>();
    counter->text = text;
    // With this set, strFormat is a locale key and not the format text itself.
    counter->localized = true;
    counter->strFormat = "LEVEL_FORMAT";

    manager->SetLanguage(DeviceLanguage::French);
    counter->Init(5);
    EXPECT_EQ(text->text(), "Niveau 5");
    manager->SetLanguage(DeviceLanguage::English);
    // The language is changed before Init, which formats with the locale current at that moment.
    counter->Init(6);
    EXPECT_EQ(text->text(), "Level 6");

    // The counter outlives the manager and must still give a text: the one for a missing locale,
    // without the number.
    engine::Scene::DestroyImmediate(manager->GetSceneObject());
    counter->Init(7);
    EXPECT_EQ(text->text(), "#####") << "without a manager there is no locale";
}

} // namespace
} // namespace Toolkit::Localization
