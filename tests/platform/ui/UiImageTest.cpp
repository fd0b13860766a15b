/*
 * Checks the fill amount of an image and where its texture comes from. A sprite is looked up by
 * its path without extension in an asset database rooted at a temporary folder, and the file is
 * read when the image or the sprite is first asked for its texture id. A texture set directly
 * takes precedence over the sprite.
 */
#include "platform/ui/UiImage.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiTextures.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;

TEST(UiImage, KeepsItsFillAmountWithinZeroToOne) {
    test::TestWorld world;
    const Ref<UiImage> gauge = world.CreateWith<UiImage>("Gauge");
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 1);
    const struct {
        float set;
        float kept;
    } cases[] = {{0.25f, 0.25f}, {0, 0}, {1.5f, 1}, {-0.2f, 0}, {1, 1}};
    for (const auto& c : cases) {
        // Values outside the range are clamped rather than refused: 1.5 becomes 1 and -0.2 becomes
        // 0.
        gauge->SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(gauge->FillAmount(), c.kept) << c.set;
    }
    EXPECT_TRUE(gauge->raycastTarget);
}

TEST(UiImage, DrawsPlainAfterOneWarningWhenItsSpriteCannotBeRead) {
    test::TestWorld world;
    const test::TempDataFolder content;
    std::filesystem::create_directories(content.path() / "ui");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it.
    std::ofstream(content.path() / "ui/broken.png") << "not an image";
    AssetDatabase db(content.path());
    const Ref<UiImage> icon = world.CreateWith<UiImage>("Icon");
    icon->sprite = db.Get<Texture>("ui/broken");
    EXPECT_EQ(icon->Texture(), 0u);
    // Asking again gives 0 once more without a second warning, so the failed read is remembered.
    EXPECT_EQ(db.Get<Texture>("ui/broken")->Id(), 0u);
    EXPECT_EQ(world.log().Texts(LogLevel::Warning).size(), 1u);
    icon->SetTexture(UiTextures::RoundedCorner());
    EXPECT_EQ(icon->Texture(), UiTextures::RoundedCorner()) << "a texture set by code comes first";
}

TEST(UiImage, ShowsItsSpriteFromTheContentFolder) {
    test::TestWorld world;
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "royal-feast-ui-sprite";
    std::filesystem::create_directories(root / "ui");
    TextureImage coin;
    coin.width = 2;
    coin.height = 1;
    // Four bytes per pixel, two pixels. The second has alpha 0 but keeps its colour, so the
    // comparison below also shows that colour under full transparency survives saving and loading.
    coin.rgba = {255, 200, 0, 255, 255, 200, 0, 0};
    std::string error;
    ASSERT_TRUE(ImageFile::SavePng(root / "ui" / "coin.png", coin, error)) << error;
    AssetDatabase db(root);
    const Ref<UiImage> icon = world.CreateWith<UiImage>("Icon");
    icon->sprite = db.Get<Texture>("ui/coin");
    const TextureImage* loaded = TextureRegistry::Instance().Find(icon->Texture());
    // Stops the test here if the id is unknown, since the next line dereferences the pointer.
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->rgba, coin.rgba);
    EXPECT_EQ(db.Get<Texture>("ui/coin")->Id(), icon->Texture()) << "read once";
    std::filesystem::remove_all(root);
}
