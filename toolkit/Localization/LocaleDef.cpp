/*
 * Prepares a locale's table after loading and lets the locale be tried out through the scene's
 * manager.
 */
#include "toolkit/Localization/LocaleDef.h"

#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/Localization/LocalizationManager.h"

namespace Toolkit::Localization {

RF_OBJECT_IMPL(LocaleDef)

void LocaleDef::OnLoaded(const std::filesystem::path&) {
    keys.OnAfterDeserialize();
}

void LocaleDef::Test() {
    // Without a live manager the test does nothing.
    const engine::Ref<LocalizationManager> manager = LocalizationManager::Instance();
    if (manager.alive()) manager->TestLocale(engine::Ref<LocaleDef>(this));
}

} // namespace Toolkit::Localization
