#pragma once

#include <vector>

#include "platform/assets/DefinitionAsset.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeInfo.h"
#include "toolkit/Localization/LocaleDef.h"

namespace Toolkit::Localization {

// The languages the game offers; the first entry is the fallback for every other language.
class LocalesList : public engine::DefinitionAsset {
    RF_OBJECT(LocalesList)

public:
    template <class V>
    void Fields(V& v) {
        engine::DefinitionAsset::Fields(v);
        v("locales", locales);
    }

    std::vector<engine::Ref<LocaleDef>> locales;
};

} // namespace Toolkit::Localization
