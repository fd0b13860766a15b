/*
 * Runs the static look-up over a table of locale and key pairs, covering each fallback and which
 * one comes first.
 */
#include "toolkit/Localization/LocalizationUtils.h"

#include "tests/toolkit/Localization/LocalizationFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace Toolkit::Localization {
namespace {

TEST(LocalizationUtils, LookUpWithItsFallbacksInOrder) {
    fixtures::Locales locales;
    // EMPTY_TEXT is present with an empty text, so it gives "" and not "#EMPTY_TEXT#": an empty
    // translation is not a missing one.
    const engine::Ref<LocaleDef> english =
        locales.Add(engine::DeviceLanguage::English, "EN", {{"PLAY", "Play"}, {"EMPTY_TEXT", ""}});
    const struct {
        engine::Ref<LocaleDef> locale;
        std::string key;
        std::string text;
    } cases[] = {
        {english, "PLAY", "Play"},
        {english, "EMPTY_TEXT", ""},
        {english, "MISSING", "#MISSING#"},
        {english, "play", "#play#"}, // keys are compared exactly
        {english, "", ""},
        {{}, "PLAY", "#####"},
        {{}, "", ""}, // an empty key wins over a missing locale
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalizationUtils::Localize(c.locale, c.key), c.text)
            << "key \"" << c.key << "\"" << (c.locale.alive() ? "" : " without a locale");
    // Other tests compare with these literals, so the constants are checked by value.
    EXPECT_EQ(LocalizationUtils::noLocale, "#####");
    EXPECT_EQ(LocalizationUtils::empty, "");
}

} // namespace
} // namespace Toolkit::Localization
