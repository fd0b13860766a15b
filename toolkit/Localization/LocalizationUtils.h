#pragma once

#include <string>

#include "platform/scene/Ref.h"
#include "toolkit/Localization/LocaleDef.h"

namespace Toolkit::Localization {

struct LocalizationUtils {
    static inline const std::string noLocale = "#####"; // the text of every key without a locale
    static inline const std::string empty = "";

    // The text of key in locale, with the fallbacks in this order: an empty key gives "", no
    // locale gives "#####", a key the locale lacks comes back as itself between two "#".
    static std::string Localize(const engine::Ref<LocaleDef>& locale, const std::string& key);
};

} // namespace Toolkit::Localization
