// The debug panel's lock: taps on the invisible button, the password (a setting from the environment,
// with the authored value as fallback), the hold button, and the open/close toggle once unlocked.

#include "toolkit/UI/UIDebugToggle.h"

#include "platform/core/Application.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace engine;
using Toolkit::UI::UIDebugToggle;
using Toolkit::UI::UIHoldButton;

namespace {

constexpr const char* kAuthored = "authored-secret";

// The panel's parts and its toggle, wired before the toggle's creation as content does.
class DebugLock : public ::testing::Test {
protected:
    DebugLock() {
        SceneObject& root = world.Create("Debug");
        // Kept inactive while the parts are built, so that the toggle's creation hook finds all
        // its references and the authored password in place.
        root.SetActive(false);
        SceneObject& button = world.Create("Button", &root.Node());
        group = button.AddComponent<UiGroup>();
        click = button.AddComponent<UiButton>();
        SceneObject& panel = world.Create("Panel", &root.Node());
        SceneObject& entry = world.Create("Password", &panel.Node());
        input = world.Create("Input", &entry.Node()).AddComponent<UiInputField>();
        submit = world.Create("Submit", &entry.Node()).AddComponent<UiButton>();
        hold = world.Create("Hold", &root.Node()).AddComponent<UIHoldButton>();
        toggle = root.AddComponent<UIDebugToggle>();
        toggle->debugToggle = group;
        toggle->nonLockedPanel = panel;
        toggle->passwordPanel = entry;
        toggle->lockedPanel = world.Create("Content", &panel.Node());
        toggle->password = kAuthored;
        toggle->passInput = input;
        toggle->passSumbitButton = submit;
        toggle->holdUnlockButton = hold;
        root.SetActive(true);
    }
    // The editor flag is static and would outlast the fixture, so it is put back for the tests
    // that follow.
    ~DebugLock() override { Application::SetEditor(false); }

    // What is on screen: "closed", "password" or "content", and the button's alpha.
    std::string Panel() const {
        // The outer panel is tested first because activeSelf ignores parents: the entry or the
        // content can be active in itself inside a closed panel. Both or neither being active in
        // an open panel is reported as "inconsistent".
        if (!toggle->nonLockedPanel->activeSelf()) return "closed";
        if (toggle->passwordPanel->activeSelf() && !toggle->lockedPanel->activeSelf()) return "password";
        if (toggle->lockedPanel->activeSelf() && !toggle->passwordPanel->activeSelf()) return "content";
        return "inconsistent";
    }
    // Taps the button once per entry, each after that many seconds of real time.
    void Taps(const std::vector<float>& gaps) {
        for (const float gap : gaps) {
            // Time passes before the tap, so each gap is the pause between this tap and the one
            // before it.
            world.Frame(gap);
            click->onClick.Invoke();
        }
    }
    // Goes through the submit button. The end of an edit is a second way in, with a test of its
    // own.
    void Submit(const std::string& typed) {
        input->text = typed;
        submit->onClick.Invoke();
    }

    test::TestWorld world;
    Ref<UiGroup> group;
    Ref<UiButton> click, submit;
    Ref<UiInputField> input;
    Ref<UIHoldButton> hold;
    Ref<UIDebugToggle> toggle;
    // Removes the variable for the length of a test, so a value set on the machine can't replace
    // the authored password. Members are initialized before the constructor body, so it is gone
    // before the toggle is created.
    test::ScopedEnv noSetting{UIDebugToggle::PasswordVariable, std::nullopt};
};

TEST_F(DebugLock, StartsClosedAndLockedWithAnInvisibleButton) {
    EXPECT_EQ(Panel(), "closed");
    EXPECT_TRUE(toggle->passwordLocked);
    EXPECT_FALSE(toggle->isVisible);
    EXPECT_EQ(group->alpha, 0);
}

TEST_F(DebugLock, QuickTapsOpenThePasswordEntryAndAPauseRestartsTheCount) {
    // A gap of 0.24 continues the count and one of 0.3 starts it again at 1, and the fourth tap in
    // a row opens the entry. In the last case the count runs 1, 2, then 1 after the 0.3 pause,
    // then 2, 3, 4.
    const struct {
        const char* name;
        std::vector<float> gaps;
        int count;
        const char* panel;
    } cases[] = {
        {"four quick taps", {0.3f, 0.2f, 0.2f, 0.24f}, 4, "password"},
        {"three quick taps", {0.3f, 0.2f, 0.2f}, 3, "closed"},
        {"a pause before the fourth", {0.3f, 0.2f, 0.2f, 0.3f}, 1, "closed"},
        {"a pause, then four quick taps", {0.3f, 0.2f, 0.3f, 0.1f, 0.1f, 0.1f}, 4, "password"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Disabling closes what the case before left open: the first ends at the password entry
        // and the second expects "closed". Taps still arrive while it is disabled, through the
        // button's onClick.
        toggle->SetEnabled(false);
        // A pause of a second, so that taps of the case before are not counted with this one's.
        world.Frame(1);
        Taps(c.gaps);
        EXPECT_EQ(toggle->tryOpenCount, c.count);
        EXPECT_EQ(Panel(), c.panel);
        // While locked, the button is visible only as long as the panel is open.
        EXPECT_EQ(group->alpha, std::string(c.panel) == "closed" ? 0 : 1);
    }
}

TEST_F(DebugLock, TheAuthoredPasswordUnlocksWhenNoSettingIsGiven) {
    Taps({0.3f, 0.1f, 0.1f, 0.1f});
    Submit(kAuthored);
    EXPECT_FALSE(toggle->passwordLocked);
    EXPECT_EQ(Panel(), "content");
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(input->text, "") << "the typed password does not stay in the field";
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST_F(DebugLock, TheSettingFromTheEnvironmentReplacesTheAuthoredPassword) {
    // Set after the toggle was created and still honoured, so the value must not be read only once
    // at creation.
    const test::ScopedEnv setting(UIDebugToggle::PasswordVariable, "from-the-environment");
    Taps({0.3f, 0.1f, 0.1f, 0.1f});
    // With a setting present the authored password must stop working. It is a fallback and not a
    // second key.
    Submit(kAuthored);
    EXPECT_TRUE(toggle->passwordLocked);
    EXPECT_EQ(Panel(), "password");
    Submit("from-the-environment");
    EXPECT_FALSE(toggle->passwordLocked);
    EXPECT_EQ(Panel(), "content");
}

TEST_F(DebugLock, AnEmptySettingFallsBackToTheAuthoredPassword) {
    const test::ScopedEnv setting(UIDebugToggle::PasswordVariable, "");
    Taps({0.3f, 0.1f, 0.1f, 0.1f});
    Submit(kAuthored);
    EXPECT_FALSE(toggle->passwordLocked);
}

TEST_F(DebugLock, AWrongPasswordChangesNothingAndShowsNothing) {
    Taps({0.3f, 0.1f, 0.1f, 0.1f});
    // Near misses of the authored password, such as a prefix, other letter case, a trailing space
    // and an extra character. The match has to be exact.
    for (const char* wrong : {"", "authored", "AUTHORED-SECRET", "authored-secret ", "authored-secret2"}) {
        SCOPED_TRACE(wrong);
        Submit(wrong);
        EXPECT_TRUE(toggle->passwordLocked);
        EXPECT_EQ(Panel(), "password");
        // A refused entry stays in the field, whereas a successful one is cleared.
        EXPECT_EQ(input->text, wrong);
    }
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST_F(DebugLock, AnEmptyPasswordOpensNothing) {
    toggle->password = "";
    Taps({0.3f, 0.1f, 0.1f, 0.1f});
    Submit("");
    EXPECT_TRUE(toggle->passwordLocked);
}

TEST_F(DebugLock, TheEndOfAnEditInThePasswordFieldSubmitsIt) {
    Taps({0.3f, 0.1f, 0.1f, 0.1f});
    input->text = kAuthored;
    // The event is raised by hand, and the submit button is not pressed.
    input->onEndEdit.Invoke(input->text);
    EXPECT_FALSE(toggle->passwordLocked);
}

TEST_F(DebugLock, OnceUnlockedOneTapOpensAndTheNextCloses) {
    Taps({0.3f, 0.1f, 0.1f, 0.1f});
    Submit(kAuthored);
    // A gap of 1 would restart the count on a locked toggle, but once unlocked a single tap is
    // enough. The content is already open after the submit, so this first tap closes it.
    Taps({1});
    EXPECT_EQ(Panel(), "closed");
    EXPECT_EQ(group->alpha, 1) << "an unlocked button stays visible";
    Taps({1});
    EXPECT_EQ(Panel(), "content");
    Taps({1});
    EXPECT_EQ(Panel(), "closed");
}

TEST_F(DebugLock, ForceUnlockHideToggleKeepsTheClosedButtonInvisible) {
    toggle->forceUnlockHideToggle = true;
    Taps({0.3f, 0.1f, 0.1f, 0.1f});
    Submit(kAuthored);
    // The option has no effect while the content is open. It shows on the closing tap below, where
    // the alpha falls to 0 instead of staying at 1.
    EXPECT_EQ(group->alpha, 1);
    Taps({1});
    EXPECT_EQ(group->alpha, 0);
}

TEST_F(DebugLock, HoldingTheHoldButtonOpensThePanelButKeepsTheLock) {
    hold->onHold.Invoke();
    // Holding skips the four taps but not the password, so the entry appears and not the content.
    EXPECT_EQ(Panel(), "password");
    EXPECT_TRUE(toggle->passwordLocked);
}

TEST(DebugLockInTheEditor, TheLockFollowsLockInEditorInTheDevelopmentModeOnly) {
    // Only an editor run with lockInEditor off starts unlocked. Outside the editor the option
    // makes no difference.
    const struct {
        bool editor, lockInEditor, locked;
    } cases[] = {{false, false, true}, {false, true, true}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "editor " << c.editor << ", lockInEditor " << c.lockInEditor);
        test::TestWorld world;
        Application::SetEditor(c.editor);
        SceneObject& root = world.Create("Debug");
        root.SetActive(false);
        // None of the panels or buttons are assigned here, so creation has to work with those
        // references unset.
        const Ref<UIDebugToggle> toggle = root.AddComponent<UIDebugToggle>();
        toggle->lockInEditor = c.lockInEditor;
        root.SetActive(true);
        // Reset before the check, which holds because the lock was decided when the root was
        // activated. This test has no fixture destructor to do it.
        Application::SetEditor(false);
        EXPECT_EQ(toggle->passwordLocked, c.locked);
    }
}

} // namespace
