#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiInputField.h"
#include "toolkit/UI/UIHoldButton.h"

namespace Toolkit::UI {

// The opening button of a debug panel for testers. While the panel is locked (always at the start of a
// run, except in the development mode when lockInEditor is off) the closed button is fully transparent
// and opens only after tryOpenTapCount taps, each within maxTryOpenDt of the previous on the unscaled
// clock (or a hold of holdUnlockButton); the panel then asks for the password before it shows its
// content. The right password lifts the lock until the next run.
//
// The password is a setting: the environment variable ROYAL_FEAST_DEBUG_PASSWORD when it is set and not
// empty, otherwise the authored `password`. It is never logged or shown, and an empty one opens nothing.
class UIDebugToggle : public engine::Component {
    RF_OBJECT(UIDebugToggle)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("debugToggle", debugToggle);
        v("nonLockedPanel", nonLockedPanel);
        v("lockedPanel", lockedPanel);
        v("lockInEditor", lockInEditor, engine::FieldUse::ReadAtStart);
        v("tryOpenTapCount", tryOpenTapCount);
        v("maxTryOpenDt", maxTryOpenDt);
        v("passwordPanel", passwordPanel);
        v("password", password);
        v("holdUnlockButton", holdUnlockButton);
        v("passInput", passInput);
        v("passSumbitButton", passSumbitButton);
        v("forceUnlockHideToggle", forceUnlockHideToggle);
    }
    template <class M>
    static void Methods(M& m) {
        m("ToggleClicked", &UIDebugToggle::ToggleClicked);
        m("SubmitPassword", &UIDebugToggle::SubmitPassword);
    }

    static constexpr const char* PasswordVariable = "ROYAL_FEAST_DEBUG_PASSWORD";

    void Awake() override;

    void SetEnabled(bool enabled);
    void ToggleClicked();
    // Lifts the lock when passInput holds the password exactly; anything else changes nothing.
    void SubmitPassword();

    engine::Ref<engine::UiGroup> debugToggle;        // the opening button's group; its object has the button
    engine::Ref<engine::SceneObject> nonLockedPanel; // shown whenever the panel is open
    engine::Ref<engine::SceneObject> lockedPanel;    // the content, shown when open and unlocked
    bool lockInEditor = false;
    int tryOpenTapCount = 4;
    float maxTryOpenDt = 0.25f;                     // s between two counted taps, unscaled
    engine::Ref<engine::SceneObject> passwordPanel; // shown when open and locked
    std::string password;                           // authored fallback of the password setting
    engine::Ref<UIHoldButton> holdUnlockButton;     // optional; holding it opens the panel
    engine::Ref<engine::UiInputField> passInput;
    engine::Ref<engine::UiButton> passSumbitButton; // optional
    bool forceUnlockHideToggle = false;             // keep the button invisible even when unlocked

    bool passwordLocked = true;
    float lastTryOpenTime = 0; // unscaled clock time of the last counted tap
    int tryOpenCount = 0;
    bool isVisible = false;

private:
    void Listen();
    std::string Password() const;
};

} // namespace Toolkit::UI
