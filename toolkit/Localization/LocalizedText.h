#pragma once

#include <string>

#include "platform/core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeInfo.h"
#include "toolkit/UI/TextWrapper.h"

namespace Toolkit::Localization {

// Keeps the text of its object in the current language: the text of `key`, written through the
// object's TextWrapper on the first frame and again after every change of language.
class LocalizedText : public engine::Component {
    RF_OBJECT(LocalizedText)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("key", key);
    }

    void Awake() override;
    void Start() override;

    // Shows another key.
    void ChangeKey(const std::string& newKey);
    // Writes the key's text in the scene manager's current locale; an empty key writes "" without
    // looking anything up.
    void ApplyLocalization();
    void SetText(const std::string& content);

    std::string key;
    engine::Ref<UI::TextWrapper> text; // the TextWrapper of the same object, taken at creation

private:
};

} // namespace Toolkit::Localization
