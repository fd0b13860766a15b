#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/scene/Fields.h"
#include "platform/scene/Signal.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiTextBase.h"

namespace engine {

// Password fields show a dot for every character, never the text.
enum class InputContentType { Standard, Password };

template <>
struct EnumNames<InputContentType> {
    static constexpr std::array<EnumEntry, 2> entries{{{"Standard", 0}, {"Password", 1}}};
};

// A one-line text entry. A click focuses it; while focused it takes the frame's typed text (up to
// characterLimit characters, 0 for no limit), Backspace deletes the last character, and Return or
// a touch anywhere else ends the edit, which raises onEndEdit with the text. One field is focused at
// a time. textComponent shows the text (with a caret while focused); placeholder shows while the
// field is empty and not focused.
class UiInputField : public UiSelectable {
    RF_OBJECT(UiInputField)

public:
    template <class V>
    void Fields(V& v) {
        UiSelectable::Fields(v);
        v("text", text);
        v("characterLimit", characterLimit);
        v("contentType", contentType);
        v("textComponent", textComponent);
        v("placeholder", placeholder);
        v("onValueChanged", onValueChanged);
        v("onEndEdit", onEndEdit);
    }

    std::string text;
    int characterLimit = 0;
    InputContentType contentType = InputContentType::Standard;
    Ref<UiTextBase> textComponent;
    Ref<UiGraphic> placeholder;
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    bool IsFocused() const;
    // Focuses the field, ending the edit of the field focused before.
    void ActivateInputField();
    // Ends the edit: the field loses its focus and raises onEndEdit. Nothing when not focused.
    void DeactivateInputField();
    // The field being edited, if any.
    static UiInputField* Focused();

    // One frame of keyboard input for the focused field, given by the event system.
    void TakeKeys(std::string_view typed, bool backspace, bool submit);

    void OnPointerClick(const UiPointerEvent&) override;
    void LateUpdate() override;
    // A field that goes away while focused loses the focus without ending the edit.
    void OnDisable() override;

private:
    bool Type(std::string_view typed);
    void RefreshDisplay();

    // What the display last showed, so it is rebuilt only when something changed.
    std::string shownFor_;
    bool shownFocused_ = false;
    InputContentType shownType_ = InputContentType::Standard;
    bool shownOnce_ = false;
    std::string display_;
};

} // namespace engine
