/*
 * Tests the component that keeps a UI text in step with the current language. Each text object
 * carries a UiText, a TextWrapper and a LocalizedText; the first frame writes the translation and
 * starts listening to the manager, and a later language change writes it again. The tests
 * therefore depend on when world.Frame() runs in relation to creating, hiding or destroying an
 * object. Shown reads what the UiText finally holds.
 */
#include "toolkit/Localization/LocalizedText.h"

#include "platform/scene/Scene.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestWorld.h"
#include "tests/toolkit/Localization/LocalizationFixtures.h"
#include "toolkit/Localization/LocalizationManager.h"
#include "toolkit/UI/TextWrapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Toolkit::Localization {
namespace {

using engine::DeviceLanguage;

class LocalizedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        locales.Add(DeviceLanguage::English, "EN", {{"PLAY", "Play"}, {"QUIT", "Quit"}});
        locales.Add(DeviceLanguage::French, "FR", {{"PLAY", "Jouer"}, {"QUIT", "Quitter"}});
        manager = world.CreateWith<LocalizationManager>("Localization");
        // The list is assigned after creation, so it is the SetLanguage call that makes English
        // current.
        manager->localesList = locales.List();
        manager->SetLanguage(DeviceLanguage::English);
    }

    // A text element with its wrapper and its localised key, before its first frame.
    engine::Ref<LocalizedText> Text(const std::string& name, const std::string& key) {
        engine::SceneObject& object = world.Create(name);
        shown[name] = object.AddComponent<engine::UiText>();
        // A marker no locale contains, so a test can tell an untouched text from a translated one,
        // even from an empty one.
        shown[name]->text = "authored";
        // LocalizedText writes through the wrapper on its own object; without one it writes
        // nothing, as the last test shows.
        object.AddComponent<UI::TextWrapper>();
        const engine::Ref<LocalizedText> text = object.AddComponent<LocalizedText>();
        text->key = key;
        return text;
    }
    // at() throws for a name that Text did not create, so a misspelt name does not pass as an
    // empty text.
    std::string Shown(const std::string& name) { return shown.at(name)->text; }

    test::TestWorld world;
    fixtures::Locales locales;
    engine::Ref<LocalizationManager> manager;
    std::map<std::string, engine::Ref<engine::UiText>> shown;
};

TEST_F(LocalizedTextTest, TheTextIsWrittenOnTheFirstFrame) {
    const struct {
        const char* key;
        const char* text;
    } cases[] = {{"PLAY", "Play"}, {"MISSING", "#MISSING#"}, {"", ""}};
    for (const auto& c : cases) {
        const std::string name = std::string("Text") + c.key;
        Text(name, c.key);
        EXPECT_EQ(Shown(name), "authored") << "nothing before the first frame";
        world.Frame();
        EXPECT_EQ(Shown(name), c.text) << '"' << c.key << '"';
    }
}

TEST_F(LocalizedTextTest, AnEmptyKeyShowsNothingEvenWithoutALocale) {
    manager->localesList = nullptr;
    // Choosing again without a list drops the English locale set up by the fixture.
    manager->SetLanguage(DeviceLanguage::English);
    Text("Empty", "");
    Text("Play", "PLAY");
    world.Frame();
    EXPECT_EQ(Shown("Empty"), "");
    EXPECT_EQ(Shown("Play"), "#####");
}

TEST_F(LocalizedTextTest, AChangeOfLanguageRefreshesStartedTextsInTheOrderTheyRegistered) {
    Text("First", "PLAY");
    world.Frame();
    std::vector<std::string> seenByALaterListener;
    // Registered after First has started and before Second has, so it records a moment halfway
    // through the signal: First is already "Jouer" while Second still shows "Quit".
    manager->OnLangChanged.AddListener([&] { seenByALaterListener = {Shown("First"), Shown("Second")}; });
    Text("Second", "QUIT");
    world.Frame();
    const engine::Ref<LocalizedText> unstarted = Text("Unstarted", "PLAY");
    // Switched off before a frame has passed, so it never starts and never registers.
    unstarted->GetSceneObject().SetActive(false);
    // First registered two frames ago; hiding it now must not cut it off from the signal.
    shown["First"]->GetSceneObject().SetActive(false);

    manager->SetLanguage(DeviceLanguage::French);

    EXPECT_EQ(seenByALaterListener, (std::vector<std::string>{"Jouer", "Quit"}))
        << "the first text registered before the listener, the second after it";
    EXPECT_EQ(Shown("First"), "Jouer") << "hidden texts are kept up to date too";
    EXPECT_EQ(Shown("Second"), "Quitter");
    EXPECT_EQ(Shown("Unstarted"), "authored") << "a text that never ran its first frame is not listening";
}

TEST_F(LocalizedTextTest, ADestroyedTextStopsListening) {
    const engine::Ref<LocalizedText> text = Text("Gone", "PLAY");
    world.Frame();
    // Destroyed after its first frame, when it was already listening. The signal below must pass
    // without an exception in the log.
    engine::Scene::DestroyImmediate(text->GetSceneObject());
    manager->SetLanguage(DeviceLanguage::French);
    for (const engine::LogLine& line : world.log().Lines())
        EXPECT_NE(line.level, engine::LogLevel::Exception) << line.text;
}

TEST_F(LocalizedTextTest, ChangeKeyShowsTheNewKeyAtOnce) {
    const engine::Ref<LocalizedText> text = Text("Button", "PLAY");
    world.Frame();
    // No frame runs between this call and the check, so ChangeKey has to write the text itself.
    text->ChangeKey("QUIT");
    EXPECT_EQ(Shown("Button"), "Quit");
    EXPECT_EQ(text->key, "QUIT");
}

TEST_F(LocalizedTextTest, WithoutATextWrapperNothingIsWritten) {
    engine::SceneObject& object = world.Create("Bare");
    const engine::Ref<engine::UiText> plain = object.AddComponent<engine::UiText>();
    const engine::Ref<LocalizedText> text = object.AddComponent<LocalizedText>();
    text->key = "PLAY";
    world.Frame();
    // The wrapper reference stays unset, and the UiText next to it is not used as a substitute.
    EXPECT_FALSE(text->text.alive());
    EXPECT_EQ(plain->text, "");
}

} // namespace
} // namespace Toolkit::Localization
