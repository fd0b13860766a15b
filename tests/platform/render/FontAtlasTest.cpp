/*
 * Checks the baked font atlas: measuring lines, drawing glyph quads into a DrawList2D, falling
 * back to a question mark, and which atlas FontAtlas::Default returns. The fixture loads real font
 * files for the glyph tests and skips them when the files are absent. The other two tests start
 * from a world without fonts and follow Default through a failed load and through loading a scene.
 */
#include "platform/render/FontAtlas.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/render/Font.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

// The full DejaVu faces the game's fonts are subset from (fonts-dejavu-core): the atlas is checked on
// every range it bakes, not only on the characters today's texts use. The tests skip without them.
class FontAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path fonts = "/usr/share/fonts/truetype/dejavu";
        // Skipping inside SetUp also keeps the test body from running, so font is not used while
        // null.
        if (!std::filesystem::exists(fonts / "DejaVuSans.ttf")) GTEST_SKIP() << "no font in " << fonts;
        font = world.UseFonts(fonts);
        ASSERT_NE(font, nullptr);
    }

    // The texture coordinates of the one glyph a character draws.
    Vec2 UvOf(std::string_view character) const {
        DrawList2D list;
        font->AddLine(list, character, {0, 0}, 48, Colour::White());
        // One corner is enough to tell glyphs apart, as each has its own spot in the texture. A
        // character that draws nothing yields −1, outside the texture's range, so it cannot pass
        // for a glyph.
        return list.Vertices().empty() ? Vec2{-1, -1} : list.Vertices()[0].uv;
    }

    test::TestWorld world;
    FontAtlas* font = nullptr;
};

} // namespace

TEST_F(FontAtlasTest, MeasuresLinesByTheirGlyphsAndHeight) {
    EXPECT_GT(font->MeasureLine("WWW", 40), font->MeasureLine("iii", 40));
    EXPECT_GT(font->MeasureLine("Score 120", 40), font->MeasureLine("Score 12", 40));
    // Width grows in proportion to the size, so going from 40 to 80 doubles the line.
    EXPECT_NEAR(font->MeasureLine("Level 3", 80), 2 * font->MeasureLine("Level 3", 40), 1e-3f);
    EXPECT_GT(font->MeasureLine("Level 3", 40, true), font->MeasureLine("Level 3", 40)) << "bold is wider";
    EXPECT_EQ(font->MeasureLine("", 40), 0);
    EXPECT_EQ(FontAtlas::Default(), font) << "the scene's own";
}

TEST_F(FontAtlasTest, DrawsAMissingGlyphAsAQuestionMark) {
    EXPECT_FLOAT_EQ(font->MeasureLine("\xe4\xb8\xad", 40), font->MeasureLine("?", 40)) << "a CJK character";
    EXPECT_EQ(UvOf("\xe4\xb8\xad"), UvOf("?"));
    // The byte 0xFF never occurs in UTF-8, so this covers malformed input as well as a missing
    // glyph.
    EXPECT_EQ(UvOf("\xff"), UvOf("?")) << "a broken byte";
    for (const char* present :
         {"\xc3\xa9", "\xc3\xa7", "\xc3\xaa", "\xc5\x93", "\xc2\xab", "\xd0\x96", "\xe2\x82\xac"})
        EXPECT_NE(UvOf(present), UvOf("?")) << present;
}

TEST_F(FontAtlasTest, PlacesGlyphsOnTheBaseline) {
    DrawList2D list;
    font->AddLine(list, "Tg h", {100, 200}, 50, Colour{1, 0, 0, 0.5f});
    ASSERT_EQ(list.Vertices().size(), 12u) << "three glyph quads; the space draws nothing";
    const auto& v = list.Vertices();
    // Each quad has four vertices, so v[0] and v[2] belong to T, at its lower left and its top,
    // and v[4] is the first of g. y grows upwards: below the baseline means less than 200.
    EXPECT_NEAR(v[0].position.x, 100, 2) << "T starts at the pen";
    EXPECT_NEAR(v[0].position.y, 200, 1) << "T sits on the baseline";
    EXPECT_LT(v[4].position.y, 195) << "g goes below it";
    EXPECT_LT(v[2].position.y, 200 + 50) << "T stays within the line";
    EXPECT_EQ(v[0].rgba, DrawList2D::PackColour(Colour{1, 0, 0, 0.5f}));
    EXPECT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].texture, font->Texture());
    EXPECT_GT(font->Descent(50), 0);
    EXPECT_LT(font->Descent(50), 25);
}

TEST(FontAtlasDirectory, WarnsOnceAndDrawsNothingWithoutFonts) {
    test::TestWorld world;
    EXPECT_EQ(FontAtlas::Default(), nullptr) << "a scene made in code has no font";
    EXPECT_EQ(world.UseFonts(test::SourceDir() / "no-such-folder"), nullptr);
    EXPECT_EQ(FontAtlas::Default(), nullptr);
    EXPECT_EQ(FontAtlas::Default(), nullptr);
    // One warning for the whole test, however often Default is asked after the failed load.
    EXPECT_EQ(world.log().Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(FontAtlasTest, KnowsWhichCharactersItDrawsItself) {
    for (const bool bold : {false, true}) {
        // HasGlyph takes a code point where the drawing calls take UTF-8, and the regular and bold
        // faces are asked separately.
        EXPECT_TRUE(font->HasGlyph('A', bold));
        EXPECT_TRUE(font->HasGlyph(U'\u00e9', bold)) << "French accents";
        EXPECT_FALSE(font->HasGlyph(U'\u4e2d', bold)) << "drawn as '?'";
    }
}

// Opening a content database changes nothing outside it; the scene it loads draws with its fonts.
TEST(FontAtlas, ASceneLoadedFromContentDrawsWithThatContentsFont) {
    test::TestWorld world;
    AssetDatabase& content = world.Content();
    EXPECT_EQ(FontAtlas::Default(), nullptr) << "opening the database hands no font out";
    const test::TempDataFolder data; // the game scene saves here
    content.LoadScene("scenes/game", world.scene());
    const Ref<Font> font = content.GameFont();
    ASSERT_TRUE(font.alive());
    ASSERT_NE(font->Atlas(), nullptr);
    // Default was null before the load, so the scene must have brought this atlas with it.
    EXPECT_EQ(FontAtlas::Default(), font->Atlas());
}
