#pragma once

#include <array>
#include <span>
#include <string>

#include "platform/core/Format.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/DeviceLanguage.h"
#include "platform/ui/DebugGui.h"
#include "toolkit/Localization/LocaleDef.h"
#include "toolkit/Localization/LocalesList.h"
#include "toolkit/core/UniqueInstance.h"

namespace Toolkit::Localization {

// The scene's language service: it chooses the current locale (at creation from the device
// language when autoSetLang is set), translates keys through it and announces every change.
class LocalizationManager final : public UniqueInstance<LocalizationManager> {
    RF_OBJECT(LocalizationManager)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("localesList", localesList);
        v("autoSetLang", autoSetLang);
        v("OnLangChanged", OnLangChanged);
        v("showDebug", showDebug);
    }

    void AwakeInstance() override;
    void OnDestroy() override;

    // The first listed locale of the language (Unknown: of the device's), else the first of the
    // list with an information line; then OnLangChanged. With no locale listed: an error, no
    // current locale and no signal.
    void SetLanguage(engine::DeviceLanguage lang);
    // The key's text in the current locale, with the fallbacks of LocalizationUtils::Localize.
    std::string Localize(const std::string& key) const;
    // The key's text as a composite format ({0}, {1}...) filled with args. A text that does not
    // fit the arguments logs a warning and comes back unformatted.
    std::string LocalizeFormat(const std::string& key, std::span<const engine::FormatArg> args) const;
    template <class... Args>
    std::string LocalizeFormat(const std::string& key, const Args&... args) const {
        const std::array<engine::FormatArg, sizeof...(Args)> list{engine::FormatArg(args)...};
        return LocalizeFormat(key, std::span<const engine::FormatArg>(list));
    }
    // Makes any locale current, listed or not, then OnLangChanged.
    void TestLocale(engine::Ref<LocaleDef> locale);
    // The language row of the debug UI: "Lang :" then one button per listed locale, captioned with
    // its code, the current one in green; a press chooses that locale's language. The scene's live
    // manager draws it on every debug frame.
    void DrawDebug(engine::DebugGui& gui);

    // None until a locale is chosen; after that an entry of the list (or the tested locale).
    const engine::Ref<LocaleDef>& CurrentLocale() const { return currentLocale_; }
    // The current locale of the scene's manager; none without a manager.
    static engine::Ref<LocaleDef> CurrentInstanceLocale();

    engine::Ref<LocalesList> localesList;
    bool autoSetLang = false;       // choose the locale from the device language at creation
    engine::Signal<> OnLangChanged; // raised after the current locale changed
    bool showDebug = false;         // no effect

private:
    engine::Ref<LocaleDef> FirstLocaleOf(engine::DeviceLanguage lang) const;
    engine::Ref<LocaleDef> FallbackLocale() const;

    engine::Ref<LocaleDef> currentLocale_;
    engine::DebugGui::Id debugRow_ = 0; // the registered DrawDebug; 0: none
};

} // namespace Toolkit::Localization
