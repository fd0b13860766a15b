// The debug panel of the real game scene: opened by four quick taps on its invisible corner button and
// the password, then its shortcuts, its fade switch and its section list.

#include "game/ui/UIDebug.h"
#include "game/flow/AppController.h"
#include "game/level/Section.h"
#include "platform/services/Resources.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRichText.h"
#include "platform/ui/UiToggle.h"
#include "tests/support/Scenario.h"
#include "tests/support/ScopedEnv.h"
#include "toolkit/UI/UIDebugToggle.h"
#include "toolkit/core/VersionUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using Toolkit::UI::UIDebugToggle;

// Operates the debug panel of the loaded scene mostly as a tester would: taps at screen positions
// open it and submit the password, after which buttons are invoked directly. The fixture looks
// parts up by path below the panel's root and unlocks the content with this password. Results are
// read from the application and game controllers, which the panel's shortcuts and section entries
// act on. List entries are destroyed at the end of a frame, so tests that reopen the list run one
// before reading it.
constexpr const char* kAuthoredPassword = "crown-of-burgers"; // the fallback authored with the scene

class DebugPanel : public ::testing::Test {
protected:
    void SetUp() override {
        debug = s.world().scene().Find("Debug");
        toggle = debug->GetComponent<UIDebugToggle>();
        app = debug->GetScene()->Find("App")->GetComponent<AppController>();
    }

    engine::SceneObject& Part(const std::string& path) const {
        engine::SceneObject* part = debug->FindChild(path);
        // A renamed or missing part stops the test with its path in the message instead of a null
        // dereference.
        if (!part) throw std::logic_error("no " + path + " in the debug panel");
        return *part;
    }
    // The centre of an element in screen pixels (the test screen is the reference canvas).
    engine::Vec2 OnScreen(const std::string& path) const {
        return Part(path).GetComponent<engine::UiRect>()->GetWorldRect().Center();
    }
    void TapOn(const std::string& path) {
        s.touches().Tap(OnScreen(path));
        // Two frames let the tap be handled before the next one is placed.
        s.Frames(2);
    }
    // Expects a closed panel, as the four taps are what opens it. It does not check the outcome,
    // so it can also be used to submit a password that is meant to be refused.
    void Unlock() {
        for (int i = 0; i < 4; ++i)
            TapOn("Button");
        Part("Panel/Password/Input").GetComponent<engine::UiInputField>()->text = kAuthoredPassword;
        TapOn("Panel/Password/Submit");
    }
    // Invokes the handlers without a touch, so it works wherever the button lies on the screen.
    void Click(const std::string& path) { Part(path).GetComponent<engine::UiButton>()->onClick.Invoke(); }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        const engine::SceneNode& list = Part("Panel/Content/Levels/List").Node();
        for (std::size_t i = 0; i < list.ChildCount(); ++i)
            names.push_back(
                list.Child(i).GetSceneObject().GetComponentInChildren<engine::UiRichText>(true)->text);
        return names;
    }
    std::vector<std::string> SectionNames() {
        // Mirrors the order of the panel's list: the entry for the default levels first, then the
        // sections in the order of the progression.
        std::vector<std::string> names{"DEFAULT LEVELS"};
        for (const engine::Ref<Section>& section : s.core().def->progression->sections)
            names.push_back(section->GetSceneObject().GetName());
        return names;
    }

    // Declared before the scenario so that the variable is unset while the scene loads and runs;
    // otherwise a value on the developer's machine would replace the authored password.
    test::ScopedEnv noSetting{UIDebugToggle::PasswordVariable, std::nullopt};
    test::Scenario s;
    engine::SceneObject* debug = nullptr;
    engine::Ref<UIDebugToggle> toggle;
    engine::Ref<AppController> app;
};

TEST_F(DebugPanel, FourQuickTapsOnTheCornerAndTheAuthoredPasswordOpenTheContent) {
    EXPECT_FALSE(Part("Panel").activeSelf());
    for (int i = 0; i < 3; ++i)
        TapOn("Button");
    // Three taps must not be enough; the fourth, below, opens the panel at its password page.
    EXPECT_FALSE(Part("Panel").activeSelf());
    TapOn("Button");
    EXPECT_TRUE(Part("Panel/Password").activeInHierarchy());
    EXPECT_FALSE(Part("Panel/Content").activeInHierarchy());

    // Stays open through both the submit, which brings up the content with its version text, and
    // the lookup of the expected version further down.
    engine::Resources::Scope resources(s.world().ContentDatabase());
    Part("Panel/Password/Input").GetComponent<engine::UiInputField>()->text = kAuthoredPassword;
    TapOn("Panel/Password/Submit");
    EXPECT_FALSE(toggle->passwordLocked);
    EXPECT_TRUE(Part("Panel/Content").activeInHierarchy());
    EXPECT_FALSE(Part("Panel/Password").activeInHierarchy());
    EXPECT_EQ(Part("Panel/Content").GetComponent<UIDebug>()->infos->text(),
              "Version : " + Toolkit::VersionUtils::GetVersionData()->GetFullDebugVersion());

    // Once the panel is open, a single tap on the corner closes it.
    TapOn("Button");
    EXPECT_FALSE(Part("Panel").activeSelf());
}

TEST_F(DebugPanel, ThePasswordSettingFromTheEnvironmentOverridesTheAuthoredOne) {
    // Set after the scene has loaded, so the test also requires the variable to be read later than
    // at start-up.
    const test::ScopedEnv setting(UIDebugToggle::PasswordVariable, "tester-password");
    // Submits the authored password, which must now be refused; the panel stays open at its
    // password page for the second try.
    Unlock();
    EXPECT_TRUE(toggle->passwordLocked);
    Part("Panel/Password/Input").GetComponent<engine::UiInputField>()->text = "tester-password";
    TapOn("Panel/Password/Submit");
    EXPECT_FALSE(toggle->passwordLocked);
}

TEST_F(DebugPanel, TheShortcutButtonsReachTheApplicationController) {
    Unlock();
    Click("Panel/Content/Tools/NextLevel");
    // The shortcut moves both the saved player level and the level the game has loaded, from 0 to
    // 1; the reset below takes both back to 0.
    EXPECT_EQ(app->GetPlayerLevel(), 1);
    EXPECT_EQ(s.core().CurrentLevelIdx, 1);

    Click("Panel/Content/Tools/Restart");
    EXPECT_EQ(s.core().GameStateMachine.CurrentState(), &s.core().GS_STARTED);
    Click("Panel/Content/Tools/Quit");
    EXPECT_EQ(s.core().GameStateMachine.CurrentState(), &s.core().GS_WARMUP);

    Click("Panel/Content/Tools/ResetData");
    EXPECT_EQ(app->GetPlayerLevel(), 0);
    EXPECT_EQ(s.core().CurrentLevelIdx, 0);
}

TEST_F(DebugPanel, TheFadeSwitchFadesTheShortcutsAndBringsThemBack) {
    Unlock();
    engine::UiToggle& fade = *Part("Panel/Content/ShowUI").GetComponent<engine::UiToggle>();
    const engine::Ref<engine::UiGroup> tools = Part("Panel/Content/Tools").GetComponent<engine::UiGroup>();
    fade.SetIsOn(false);
    EXPECT_EQ(tools->alpha, 0);
    fade.SetIsOn(true);
    EXPECT_EQ(tools->alpha, 1);
}

TEST_F(DebugPanel, OpeningTheSectionsTwiceInOneFrameLeavesOnlyTheSecondList) {
    Unlock();
    UIDebug& content = *Part("Panel/Content").GetComponent<UIDebug>();
    content.OpenLevels();
    content.OpenLevels();
    // No frame runs between the two calls, so with n sections the list briefly holds 2 * (n + 1)
    // entries.
    EXPECT_EQ(Entries().size(), 2 * SectionNames().size()) << "the first list goes at the end of the frame";
    s.Frames(1);
    EXPECT_EQ(Entries(), SectionNames());
    EXPECT_TRUE(Part("Panel/Content/Levels").activeSelf());
}

TEST_F(DebugPanel, ASectionEntryWarmsUpTheLevelWithThatSectionAndDefaultDropsTheChoice) {
    Unlock();
    Click("Panel/Content/Tools/Sections");
    s.Frames(1);
    const engine::Ref<Section> chosen = s.core().def->progression->sections.back();
    // This node outlives its entries, so the reference can be used again after the list is
    // rebuilt.
    const engine::SceneNode& list = Part("Panel/Content/Levels/List").Node();
    // The entries follow the progression, so the last child stands for the last section, the one
    // chosen above.
    list.Child(list.ChildCount() - 1).GetSceneObject().GetComponent<engine::UiButton>()->onClick.Invoke();
    const auto& sections = s.core().CurrentLevelTemplates();
    EXPECT_NE(std::find(sections.begin(), sections.end(), chosen), sections.end());
    EXPECT_FALSE(Part("Panel/Content/Levels").activeSelf()) << "leaving the game closes the list";

    // Records which sections the level gets when none is forced. The choice is cleared before
    // quitting because the warm-up that follows is what draws them.
    const std::vector<engine::Ref<Section>> drawn = [&] {
        s.core().debugForcedLevel.clear();
        app->Quit();
        return s.core().CurrentLevelTemplates();
    }();
    // Forced directly, so that the default entry has a choice to drop.
    s.core().debugForcedLevel = {chosen};
    Click("Panel/Content/Tools/Sections");
    // Needed before taking child 0: entries left from the first opening would otherwise still
    // stand in front of the new ones.
    s.Frames(1);
    list.Child(0).GetSceneObject().GetComponent<engine::UiButton>()->onClick.Invoke();
    EXPECT_TRUE(s.core().debugForcedLevel.empty());
    // The same level must draw the same sections again, which shows that the entry also warmed the
    // level up anew and did not just clear the choice.
    EXPECT_EQ(s.core().CurrentLevelTemplates(), drawn);
}

} // namespace
