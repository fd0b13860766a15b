/*
 * Builds locales and their list in code, so a test needs no asset files; the object has to outlive
 * the references it hands out.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/DeviceLanguage.h"
#include "toolkit/Localization/LocaleDef.h"
#include "toolkit/Localization/LocalesList.h"

namespace Toolkit::Localization::fixtures {

// Locales built in code, kept alive for one test.
class Locales {
public:
    engine::Ref<LocaleDef> Add(engine::DeviceLanguage language, std::string code,
                               const std::vector<std::pair<std::string, std::string>>& texts) {
        auto locale = std::make_unique<LocaleDef>();
        locale->language = language;
        locale->languageCode = std::move(code);
        for (const auto& [key, text] : texts)
            locale->keys.Add(key, text);
        // Held by pointer, so a locale keeps its address when the vector grows and earlier
        // references stay valid.
        owned_.push_back(std::move(locale));
        list_.locales.emplace_back(owned_.back().get());
        return list_.locales.back();
    }
    // Refers to the member itself, so edits made through list() reach a manager that holds this
    // reference.
    engine::Ref<LocalesList> List() { return engine::Ref<LocalesList>(&list_); }
    LocalesList& list() { return list_; }

private:
    std::vector<std::unique_ptr<LocaleDef>> owned_;
    LocalesList list_;
};

} // namespace Toolkit::Localization::fixtures
