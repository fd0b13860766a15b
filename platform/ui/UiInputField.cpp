/*
 * Edits one line of text from a frame's keyboard input and mirrors it into a text component. Focus
 * is a reference held per scene in UiWorld, so a field is focused when that reference points to it
 * and carries no flag of its own. TakeKeys changes the text and raises onValueChanged; LateUpdate
 * then rebuilds the shown string if something it depends on differs.
 */
#include "platform/ui/UiInputField.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"
#include "platform/ui/UiWorld.h"
#include "platform/ui/Utf8.h"

namespace engine {

RF_OBJECT_IMPL(UiInputField)

namespace {

constexpr std::string_view kPasswordDot = "\u2022";
constexpr std::string_view kCaret = "|";

} // namespace

// The focus is kept by the field's scene; a field outside any scene is never focused.
bool UiInputField::IsFocused() const {
    Scene* scene = GetSceneObject().GetScene();
    return scene && UiWorld::Of(*scene).focusedField.TryGet() == this;
}

UiInputField* UiInputField::Focused() {
    Scene* scene = Scene::Current();
    return scene ? UiWorld::Of(*scene).focusedField.TryGet() : nullptr;
}

void UiInputField::ActivateInputField() {
    Scene* scene = GetSceneObject().GetScene();
    if (!scene || IsFocused()) return;
    Ref<UiInputField>& focused = UiWorld::Of(*scene).focusedField;
    // The earlier field must end while it still holds the focus, or DeactivateInputField would
    // return at once without raising onEndEdit.
    if (UiInputField* previous = focused.TryGet()) previous->DeactivateInputField();
    focused = Ref<UiInputField>(this);
}

void UiInputField::DeactivateInputField() {
    if (!IsFocused()) return;
    // Cleared before the signal, so a listener that deactivates this field again returns early and
    // onEndEdit is not raised twice.
    UiWorld::Of(*GetSceneObject().GetScene()).focusedField.Reset();
    const std::string ended = text; // a listener may change the text while it runs
    onEndEdit.Invoke(ended);
}

void UiInputField::TakeKeys(std::string_view typed, bool backspace, bool submit) {
    if (!IsInteractable()) return;
    bool changed = Type(typed);
    // Backspace applies after the typed text: "ab" with Backspace in one frame adds just "a", with
    // a single onValueChanged.
    if (backspace && !text.empty()) {
        Utf8::PopBack(text);
        changed = true;
    }
    if (changed) {
        const std::string now = text;
        onValueChanged.Invoke(now);
    }
    if (submit) DeactivateInputField();
}

// Control characters never enter the text; characters past the limit are dropped.
bool UiInputField::Type(std::string_view typed) {
    // Counting walks the text, so it is skipped without a limit. With limit 5 and four characters
    // present, typing "xy" adds x and stops at y.
    std::size_t count = characterLimit > 0 ? Utf8::Count(text) : 0;
    bool changed = false;
    for (std::size_t pos = 0; pos < typed.size();) {
        const std::size_t start = pos;
        const char32_t c = Utf8::Next(typed, pos);
        // Next has already moved pos on, so skipping a character cannot stall the loop.
        if (c < 0x20 || c == 0x7F || c == Utf8::kReplacement) continue;
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        text.append(typed.substr(start, pos - start));
        ++count;
        changed = true;
    }
    return changed;
}

void UiInputField::OnPointerClick(const UiPointerEvent&) {
    if (IsInteractable()) ActivateInputField();
}

void UiInputField::LateUpdate() {
    UiSelectable::LateUpdate();
    RefreshDisplay();
}

void UiInputField::OnDisable() {
    UiSelectable::OnDisable();
    if (IsFocused()) UiWorld::Of(*GetSceneObject().GetScene()).focusedField.Reset();
}

void UiInputField::RefreshDisplay() {
    const bool focused = IsFocused();
    // shownOnce_ forces the first build: an empty, unfocused Standard field equals the defaults,
    // yet its placeholder still has to be switched on.
    if (shownOnce_ && focused == shownFocused_ && contentType == shownType_ && text == shownFor_) return;
    shownOnce_ = true;
    shownFocused_ = focused;
    shownType_ = contentType;
    shownFor_ = text;
    if (contentType == InputContentType::Password) {
        display_.clear();
        for (std::size_t i = Utf8::Count(text); i > 0; --i)
            display_ += kPasswordDot;
    } else {
        display_ = text;
    }
    if (focused) display_ += kCaret;
    if (UiTextBase* shown = textComponent.TryGet()) shown->text = display_;
    if (UiGraphic* hint = placeholder.TryGet()) hint->SetEnabled(text.empty() && !focused);
}

} // namespace engine
