/*
 * Reads one locale's table without changing it.
 */
#include "toolkit/Localization/LocalizationUtils.h"

namespace Toolkit::Localization {

std::string LocalizationUtils::Localize(const engine::Ref<LocaleDef>& locale, const std::string& key) {
    if (key.empty()) return empty;
    LocaleDef* const def = locale.TryGet();
    if (!def) return noLocale;
    // A key stored with an empty text counts as found and gives "", not the placeholder.
    if (const std::string* text = def->keys.Find(key)) return *text;
    return "#" + key + "#";
}

} // namespace Toolkit::Localization
