/*
 * Opens and closes a debug panel and keeps its content behind a lock. Awake settles the lock,
 * closes the panel and connects the controls; a tap run, a hold or a matching password can then
 * each open it through SetEnabled. That method works out what is shown from passwordLocked, so the
 * lock must be changed before it is called.
 */
#include "toolkit/UI/UIDebugToggle.h"

#include <cstdlib>

#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::UI {

RF_OBJECT_IMPL(UIDebugToggle)

namespace {

// Compares every character whatever the first difference, so the time taken tells nothing of the text.
bool SameText(const std::string& typed, const std::string& expected) {
    // Expects a non-empty expected text, since the index below wraps by its size; SubmitPassword
    // turns an empty one away first.
    unsigned char difference = typed.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < typed.size(); ++i)
        difference |= static_cast<unsigned char>(typed[i] ^ expected[i % expected.size()]);
    return difference == 0;
}

} // namespace

void UIDebugToggle::Awake() {
    passwordLocked = engine::Application::IsEditor() ? lockInEditor : true;
    SetEnabled(false);
    Listen();
}

void UIDebugToggle::Listen() {
    if (debugToggle.alive())
        if (const engine::Ref<engine::UiButton> button = debugToggle->GetComponent<engine::UiButton>();
            button.alive())
            button->onClick.AddListener(*this, [this] { ToggleClicked(); });
    if (passSumbitButton.alive()) passSumbitButton->onClick.AddListener(*this, [this] { SubmitPassword(); });
    // A hold replaces the tap count only: passwordLocked stays, so a locked panel still opens on
    // the password.
    if (holdUnlockButton.alive()) holdUnlockButton->onHold.AddListener(*this, [this] { SetEnabled(true); });
    // One entry may be submitted by both the button and the end of editing. After a success the
    // field is empty, so a repeat matches nothing.
    if (passInput.alive())
        passInput->onEndEdit.AddListener(*this, [this](const std::string&) { SubmitPassword(); });
}

// The closed, locked button is invisible but still catches taps.
void UIDebugToggle::SetEnabled(bool enabled) {
    if (lockedPanel.alive()) lockedPanel->SetActive(enabled && !passwordLocked);
    if (passwordPanel.alive()) passwordPanel->SetActive(enabled && passwordLocked);
    if (nonLockedPanel.alive()) nonLockedPanel->SetActive(enabled);
    if (debugToggle.alive())
        debugToggle->alpha = enabled || (!passwordLocked && !forceUnlockHideToggle) ? 1.0f : 0.0f;
    isVisible = enabled;
}

void UIDebugToggle::ToggleClicked() {
    if (isVisible) {
        SetEnabled(false);
        return;
    }
    if (!passwordLocked) {
        SetEnabled(true);
        return;
    }
    const float now = engine::Time::UnscaledNow();
    // With 4 taps and 0.25 s, taps at 10.0, 10.2, 10.4 and 10.6 count 1 to 4 and open the panel; a
    // last tap at 10.7 would start again at 1.
    if (now - lastTryOpenTime > maxTryOpenDt)
        tryOpenCount = 1;
    else
        ++tryOpenCount;
    if (tryOpenCount >= tryOpenTapCount) SetEnabled(true);
    lastTryOpenTime = now;
}

// The typed text leaves the field once it has unlocked the panel.
void UIDebugToggle::SubmitPassword() {
    if (!passInput.alive()) return;
    const std::string expected = Password();
    if (expected.empty() || !SameText(passInput->text, expected)) return;
    passwordLocked = false;
    passInput->text.clear();
    SetEnabled(true);
}

std::string UIDebugToggle::Password() const {
    const char* setting = std::getenv(PasswordVariable);
    return setting && *setting ? std::string(setting) : password;
}

} // namespace Toolkit::UI
