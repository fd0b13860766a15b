/*
 * Checks how a locale name becomes a DeviceLanguage, how that prints, and that the desktop takes
 * its answer from LANG. The mapping is tested directly with a table of names. The environment test
 * then goes through GetDeviceLanguage, changing LANG for each case.
 */
#include "platform/services/DeviceLanguage.h"

#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine {
namespace {

// The code before the separator decides, in either letter case: "FR_fr" is French. Encoding and
// modifier are ignored, and so is the region, except for Chinese, where TW or Hant selects the
// traditional script. The code must match as a whole, so "french" is not taken for "fr".
TEST(DeviceLanguage, TheLanguageOfALocaleNameIsItsLanguageCode) {
    const struct {
        const char* locale;
        DeviceLanguage language;
    } cases[] = {
        {"fr_FR.UTF-8", DeviceLanguage::French},
        {"fr", DeviceLanguage::French},
        {"fr_CA", DeviceLanguage::French},
        {"FR_fr", DeviceLanguage::French},
        {"en_US.UTF-8", DeviceLanguage::English},
        {"de_DE@euro", DeviceLanguage::German},
        {"pt_BR.UTF-8", DeviceLanguage::Portuguese},
        {"nb_NO.UTF-8", DeviceLanguage::Norwegian},
        {"zh_CN.UTF-8", DeviceLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", DeviceLanguage::ChineseTraditional},
        {"zh-Hant", DeviceLanguage::ChineseTraditional},
        {"C", DeviceLanguage::Unknown},
        {"C.UTF-8", DeviceLanguage::Unknown},
        {"POSIX", DeviceLanguage::Unknown},
        {"", DeviceLanguage::Unknown},
        {"xx_YY", DeviceLanguage::Unknown},
        {"french", DeviceLanguage::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceLanguageOfLocale(c.locale), c.language) << '"' << c.locale << '"';
}

TEST(DeviceLanguage, PrintsAsItsEnumerationName) {
    EXPECT_EQ(DeviceLanguageName(DeviceLanguage::German), "German");
    EXPECT_EQ(DeviceLanguageName(DeviceLanguage::ChineseTraditional), "ChineseTraditional");
    EXPECT_EQ(DeviceLanguageName(DeviceLanguage::Unknown), "Unknown");
    // A number outside the enumeration must still give a printable name.
    EXPECT_EQ(DeviceLanguageName(static_cast<DeviceLanguage>(999)), "Unknown");
}

TEST(DeviceLanguage, TheDesktopReadsTheLangVariableAtEveryCall) {
    const struct {
        std::optional<std::string> lang;
        DeviceLanguage language;
    } cases[] = {
        {"fr_FR.UTF-8", DeviceLanguage::French},
        {"de_DE.UTF-8", DeviceLanguage::German},
        {"C.UTF-8", DeviceLanguage::Unknown},
        {std::nullopt, DeviceLanguage::Unknown},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so each case sets or unsets LANG anew. A value
        // remembered from the first call would fail the second case.
        const test::ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(GetDeviceLanguage(), c.language) << c.lang.value_or("(unset)");
    }
}

} // namespace
} // namespace engine
