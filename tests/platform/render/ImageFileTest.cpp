/*
 * Writes images to a temporary folder and loads them back, then checks that failures return a
 * false result and put the reason in the error string.
 */
#include "platform/render/ImageFile.h"

#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(ImageFile, WritesAPngAndReadsTheSamePixelsBack) {
    test::TempDataFolder folder;
    TextureImage image;
    image.width = 3;
    image.height = 2;
    // Six pixels of four bytes, no two alike, so flipped rows or swapped channels would show. The
    // second row has partly and fully transparent pixels, so alpha must survive as well.
    image.rgba = {255, 0,  0,  255, 0, 255, 0, 255, 0,   0,   255, 255,
                  10,  20, 30, 40,  0, 0,   0, 0,   255, 255, 255, 128};
    std::string error;
    ASSERT_TRUE(ImageFile::SavePng(folder.File("shot.png"), image, error)) << error;
    const auto read = ImageFile::Load(folder.File("shot.png"), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, 3);
    EXPECT_EQ(read->height, 2);
    EXPECT_EQ(read->rgba, image.rgba) << "rows stay from the top";
}

TEST(ImageFile, SaysWhyAnImageCannotBeReadOrWritten) {
    test::TempDataFolder folder;
    folder.Write("notes.png", "not an image");
    const struct {
        const char* what;
        std::string file;
    } unreadable[] = {{"missing", folder.File("missing.png")}, {"not an image", folder.File("notes.png")}};
    for (const auto& c : unreadable) {
        std::string error;
        EXPECT_FALSE(ImageFile::Load(c.file, error)) << c.what;
        // The message must name the file, whichever way the read failed.
        EXPECT_NE(error.find(c.file), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    // A default image has no pixels and is refused with a message of its own.
    EXPECT_FALSE(ImageFile::SavePng(folder.File("empty.png"), TextureImage{}, error));
    EXPECT_EQ(error, "the image is empty");
    TextureImage pixel{1, 1, {1, 2, 3, 4}, 1};
    // The image is valid this time, so the failure comes from the path: SavePng does not create
    // missing folders.
    EXPECT_FALSE(ImageFile::SavePng(folder.File("no/such/folder/shot.png"), pixel, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}
