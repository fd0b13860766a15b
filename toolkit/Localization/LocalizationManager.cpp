/*
 * Turns a requested language into the current locale and tells listeners to read their texts
 * again. SetLanguage looks for a locale of that language, then settles for the first live entry.
 * The new locale is stored before the signal fires, because listeners read it back through
 * CurrentInstanceLocale. Translation itself is left to LocalizationUtils, so lookups by the
 * manager and by the static counter hook share the same fallbacks.
 */
#include "toolkit/Localization/LocalizationManager.h"

#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/Localization/LocalizationUtils.h"
#include "toolkit/UI/UIIncrementableCounter.h"

namespace Toolkit::Localization {

RF_OBJECT_IMPL(LocalizationManager)

void LocalizationManager::AwakeInstance() {
    // Counters with localised formats translate through the scene's manager.
    UI::UIIncrementableCounter::localize = [](const std::string& key) {
        // Captures no manager: the live one is looked up at each call, so this function does not
        // depend on the object that installed it.
        return LocalizationUtils::Localize(CurrentInstanceLocale(), key);
    };
    // Only the live instance shows its row, so a duplicate manager adds no second one.
    if (Instance().Unchecked() == this)
        debugRow_ = engine::DebugGui::Add([this](engine::DebugGui& gui) { DrawDebug(gui); });
    if (autoSetLang) SetLanguage(engine::GetDeviceLanguage());
}

void LocalizationManager::OnDestroy() {
    // The registered callback captures this, so it has to be removed before the object goes. A
    // duplicate manager still holds 0 and has nothing to remove.
    if (debugRow_ != 0) engine::DebugGui::Remove(debugRow_);
    debugRow_ = 0;
}

engine::Ref<LocaleDef> LocalizationManager::CurrentInstanceLocale() {
    const engine::Ref<LocalizationManager> manager = Instance();
    return manager.alive() ? manager->currentLocale_ : engine::Ref<LocaleDef>();
}

// Entries that are not set are passed over, so a list whose first entries are empty falls back to
// its first real locale.
engine::Ref<LocaleDef> LocalizationManager::FirstLocaleOf(engine::DeviceLanguage lang) const {
    // Needs a live localesList; SetLanguage gets here only after FallbackLocale has found an entry
    // in it.
    for (const engine::Ref<LocaleDef>& locale : localesList->locales)
        if (locale.alive() && locale->language == lang) return locale;
    return {};
}

engine::Ref<LocaleDef> LocalizationManager::FallbackLocale() const {
    if (!localesList.alive()) return {};
    for (const engine::Ref<LocaleDef>& locale : localesList->locales)
        if (locale.alive()) return locale;
    return {};
}

void LocalizationManager::SetLanguage(engine::DeviceLanguage lang) {
    currentLocale_ = {};
    const engine::Ref<LocaleDef> fallback = FallbackLocale();
    if (!fallback.alive()) {
        engine::Debug::LogError("No locale defined", this);
        return;
    }
    if (lang == engine::DeviceLanguage::Unknown) lang = engine::GetDeviceLanguage();
    // With the list {unset, English, French}, French matches the third entry, while German matches
    // none and takes the fallback, English.
    currentLocale_ = FirstLocaleOf(lang);
    if (!currentLocale_.alive()) {
        currentLocale_ = fallback;
        engine::Debug::Log(
            "No specific locale found for language" + std::string(engine::DeviceLanguageName(lang)) +
                ". Using default : " + std::string(engine::DeviceLanguageName(fallback->language)),
            this);
    }
    OnLangChanged.Invoke();
}

std::string LocalizationManager::Localize(const std::string& key) const {
    return LocalizationUtils::Localize(currentLocale_, key);
}

std::string LocalizationManager::LocalizeFormat(const std::string& key,
                                                std::span<const engine::FormatArg> args) const {
    // A missing key arrives here as its "#key#" placeholder and goes through the formatting too.
    const std::string format = Localize(key);
    try {
        return engine::FormatArgs(format, args);
    } catch (const std::invalid_argument&) {
        engine::Debug::LogWarning(engine::Format("Locale key {0} does not match the required format", key),
                                  this);
        return format;
    }
}

void LocalizationManager::DrawDebug(engine::DebugGui& gui) {
    constexpr engine::Colour kCurrent{0, 1, 0};
    gui.BeginRow("Box", "Lang :");
    if (localesList.alive()) {
        for (const engine::Ref<LocaleDef>& locale : localesList->locales) {
            if (!locale.alive()) continue;
            const engine::Colour colour = locale == currentLocale_ ? kCurrent : engine::Colour::White();
            // The press goes by language, so of two locales sharing one the first listed is
            // chosen. Listeners of OnLangChanged run inside this loop and must not change the
            // list.
            if (gui.Button(locale->languageCode, colour)) SetLanguage(locale->language);
        }
    }
    gui.EndRow();
}

void LocalizationManager::TestLocale(engine::Ref<LocaleDef> locale) {
    currentLocale_ = std::move(locale);
    OnLangChanged.Invoke();
}

} // namespace Toolkit::Localization
