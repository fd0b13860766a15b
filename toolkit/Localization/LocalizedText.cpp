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
    const engine::Ref<LocalizationManager> manager = LocalizationManager::Instance();
    if (!manager.alive()) return;
    const engine::Ref<LocalizedText> self(this);
    langListener_ = manager->OnLangChanged.AddListener([self] {
        if (LocalizedText* live = self.TryGet()) live->ApplyLocalization();
    });
}

// A destroyed text no longer needs telling; the manager may be gone already.
void LocalizedText::OnDestroy() {
    const engine::Ref<LocalizationManager> manager = LocalizationManager::Instance();
    if (langListener_ != 0 && manager.alive()) manager->OnLangChanged.RemoveListener(langListener_);
    langListener_ = 0;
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
