#pragma once

#include <filesystem>
#include <string>

#include "platform/assets/DefinitionAsset.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/DeviceLanguage.h"
#include "toolkit/Localization/KeysDic.h"

namespace Toolkit::Localization {

// One language's texts: the language it serves and its table of translations.
class LocaleDef : public engine::DefinitionAsset {
    RF_OBJECT(LocaleDef)

public:
    template <class V>
    void Fields(V& v) {
        engine::DefinitionAsset::Fields(v);
        v("language", language);
        v("languageCode", languageCode);
        v("keys", keys);
    }

    // The table is read from its mirror lists, which the loader has checked.
    void OnLoaded(const std::filesystem::path& contentRoot) override;

    // Makes this locale the current one of the scene's LocalizationManager, to try it out.
    void Test();

    engine::DeviceLanguage language = engine::DeviceLanguage::Unknown;
    std::string languageCode; // short code for the language choice, e.g. "FR"
    KeysDic keys;
};

} // namespace Toolkit::Localization
