/*
 * Writes the translated text once at the start, then again on each language signal or key change.
 * Every write ends in SetText, which does nothing without a live TextWrapper.
 */
#include "toolkit/Localization/LocalizedText.h"

#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/Localization/LocalizationManager.h"
#include "toolkit/Localization/LocalizationUtils.h"

namespace Toolkit::Localization {

RF_OBJECT_IMPL(LocalizedText)

void LocalizedText::Awake() {
    text = GetComponent<UI::TextWrapper>();
}

// Texts listen from their first frame on, inactive ones too, in the order they started.
void LocalizedText::Start() {
    ApplyLocalization();
    // Looked up only here: without a live manager at this point the text gets no language signals,
    // though ChangeKey still refreshes it.
    const engine::Ref<LocalizationManager> manager = LocalizationManager::Instance();
    if (!manager.alive()) return;
    manager->OnLangChanged.AddListener(*this, [this] { ApplyLocalization(); });
}

void LocalizedText::ChangeKey(const std::string& newKey) {
    key = newKey;
    ApplyLocalization();
}

void LocalizedText::ApplyLocalization() {
    if (key.empty()) {
        SetText("");
        return;
    }
    SetText(LocalizationUtils::Localize(LocalizationManager::CurrentInstanceLocale(), key));
}

void LocalizedText::SetText(const std::string& content) {
    if (UI::TextWrapper* target = text.TryGet()) target->SetText(content);
}

} // namespace Toolkit::Localization
