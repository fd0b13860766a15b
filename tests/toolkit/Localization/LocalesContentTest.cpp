/*
 * Checks the localisation content itself and not only the code that reads it. The English and
 * French tables are loaded through a test world and compared key by key, then the services
 * template is started under two desktop languages to see the texts a player would get. Fixture
 * assets drive the load errors, and the last test walks each text one code point at a time against
 * the font atlas. The two table-driven tests build a new TestWorld for each case, so one case
 * leaves no world state for the next.
 */
#include "toolkit/Localization/LocaleDef.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentError.h"
#include "platform/render/Font.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/Utf8.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestWorld.h"
#include "toolkit/Localization/LocalesList.h"
#include "toolkit/Localization/LocalizationManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace Toolkit::Localization {
namespace {

using engine::DeviceLanguage;

// The placeholder indices a format text uses ("Level {0}" uses {0}); escaped braces do not count.
std::set<std::string> Placeholders(const std::string& text) {
    // The index must be followed by a comma, a colon or the closing brace, so "{0}", "{0,5}" and
    // "{0:N2}" are all captured as "0".
    static const std::regex placeholder(R"(\{(\d+)[,:}])");
    // Doubled braces go first: "{{0}} {0}" becomes "0 {0}", which leaves one placeholder. Without
    // this step the "{0}" inside "{{0}}" would match as well.
    const std::string unescaped = std::regex_replace(text, std::regex(R"(\{\{|\}\})"), "");
    // A set ignores order and repeats, so a translation may move {1} ahead of {0} and still
    // compare equal.
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(unescaped.begin(), unescaped.end(), placeholder);
         it != std::sregex_iterator(); ++it)
        found.insert((*it)[1]);
    return found;
}

TEST(LocalesContent, EnglishComesFirstAndFrenchTranslatesEveryKeyWithTheSamePlaceholders) {
    test::TestWorld world;
    const engine::Ref<LocalesList> list = world.Content().Get<LocalesList>("defs/LocalesList");
    ASSERT_TRUE(list.alive());
    ASSERT_EQ(list->locales.size(), 2u);
    const engine::Ref<LocaleDef> english = list->locales[0];
    const engine::Ref<LocaleDef> french = list->locales[1];
    EXPECT_EQ(english->language, DeviceLanguage::English) << "English is the fallback";
    EXPECT_EQ(french->language, DeviceLanguage::French);
    EXPECT_EQ(english->languageCode, "EN");
    EXPECT_EQ(french->languageCode, "FR");

    // Equal counts, together with the look-up of each English key below, rule out a key that
    // exists only in French.
    ASSERT_EQ(english->keys.Count(), french->keys.Count());
    EXPECT_GE(english->keys.Count(), 40u);
    for (const auto& [key, text] : english->keys.Entries()) {
        const std::string* translation = french->keys.Find(key);
        ASSERT_NE(translation, nullptr) << key << " has no French text";
        EXPECT_FALSE(translation->empty()) << key;
        EXPECT_EQ(Placeholders(*translation), Placeholders(text)) << key;
        // Both languages must use exactly {0} in these texts: the sets were compared just above,
        // so checking the English side is enough. "Level {1}" would give {"1"} and fail.
        if (key.ends_with("_FORMAT")) {
            EXPECT_EQ(Placeholders(text), std::set<std::string>{"0"}) << key;
        }
    }
    // The comparison above can't notice a key dropped from both tables, so these are asked for by
    // name.
    for (const char* key : {"PLAY", "LEVEL_FORMAT", "GAME_OVER", "VICTORY", "CONTINUE", "PAUSED", "AD_SKIP",
                            "RATE_NOW", "DEFAULT_LEVELS", "VERSION_LABEL", "LANG_LABEL"})
        EXPECT_TRUE(english->keys.ContainsKey(key)) << key;
    EXPECT_EQ(*english->keys.Find("DEFAULT_LEVELS"), "DEFAULT LEVELS");
    // The comparison is exact, so the trailing space after the colon is part of the required text.
    EXPECT_EQ(*english->keys.Find("VERSION_LABEL"), "Version : ");
    EXPECT_EQ(*english->keys.Find("LANG_LABEL"), "Lang :");
}

TEST(LocalesContent, AFrenchDesktopPlaysInFrenchAndAGermanOneInEnglish) {
    const struct {
        const char* lang;
        const char* play;
        const char* level;
    } cases[] = {{"fr_FR.UTF-8", "Jouer", "Niveau 4"}, {"de_DE.UTF-8", "Play", "Level 4"}};
    for (const auto& c : cases) {
        test::TestWorld world;
        // LANG has to be set before the template is instantiated, because the manager picks the
        // device's language when it is created. German has no locale in the list, so de_DE falls
        // back to "Play" and "Level 4".
        const test::ScopedEnv lang("LANG", c.lang);
        engine::AssetDatabase& content = world.Content();
        engine::SceneObject& services =
            engine::Scene::Instantiate(content.LoadTemplate("templates/Services"));
        const engine::Ref<LocalizationManager> manager = services.GetComponent<LocalizationManager>();
        ASSERT_TRUE(manager.alive());
        EXPECT_EQ(manager->Localize("PLAY"), c.play) << c.lang;
        EXPECT_EQ(manager->LocalizeFormat("LEVEL_FORMAT", 4), c.level) << c.lang;
    }
}

TEST(LocalesContent, ABrokenTableStopsTheLoadNamingTheFileAndTheField) {
    const struct {
        const char* asset;
        const char* path;
        const char* problem;
    } cases[] = {
        {"locales/Uneven", "/keys", "there are 3 keys and 2 values"},
        {"locales/Repeated", "/keys", "the key \"PLAY\" is listed twice"},
        {"locales/EmptyKey", "/keys", "key 1 is empty"},
        {"locales/UnknownLanguage", "/language", "unknown value \"Elvish\""},
    };
    // Each asset must fail with a ContentError that gives the file, the place inside the JSON and
    // the problem in words.
    for (const auto& c : cases) {
        test::TestWorld world;
        engine::AssetDatabase& fixtures = world.Content("tests/toolkit/Localization/fixtures");
        try {
            fixtures.Load(c.asset);
            // Reached only when Load did not throw. The failure is recorded and the loop goes on
            // to the next asset.
            ADD_FAILURE() << c.asset << " loaded";
        } catch (const engine::ContentError& e) {
            // Only the end of the file name is compared, so the directory the fixtures were found
            // in does not matter.
            EXPECT_THAT(e.File(), ::testing::EndsWith(std::string(c.asset) + ".json"));
            EXPECT_EQ(e.JsonPath(), c.path) << c.asset;
            EXPECT_EQ(e.Problem(), c.problem) << c.asset;
        }
    }
}

// The fonts are subset to the characters the texts use (scripts/subset-fonts): a text that gained a
// character the subset lacks would draw it as '?'.
TEST(LocalesContent, EveryLocalizedTextHasItsGlyphsInBothFaces) {
    test::TestWorld world;
    const engine::Ref<LocalesList> list = world.Content().Get<LocalesList>("defs/LocalesList");
    ASSERT_TRUE(list.alive());
    const engine::FontAtlas* font = world.ContentDatabase().GameFont()->Atlas();
    ASSERT_NE(font, nullptr);
    for (const engine::Ref<LocaleDef>& locale : list->locales) {
        for (const auto& [key, text] : locale->keys.Entries()) {
            // The loop header has no step because Next moves pos past the code point it returns.
            for (std::size_t pos = 0; pos < text.size();) {
                const char32_t c = engine::Utf8::Next(text, pos);
                if (c < 0x20) continue; // line breaks lay text out, they are not drawn
                // The regular and the bold face are asked separately, so a glyph present in one
                // but not in the other is still reported.
                for (const bool bold : {false, true})
                    EXPECT_TRUE(font->HasGlyph(c, bold))
                        << locale->languageCode << " " << key << ": U+" << std::hex
                        << static_cast<std::uint32_t>(c) << (bold ? " (bold)" : "")
                        << " is missing; run scripts/subset-fonts";
            }
        }
    }
}

} // namespace
} // namespace Toolkit::Localization
