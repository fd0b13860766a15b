/*
 * Hashes a temporary folder before and after small edits to check that the hash follows file names
 * and bytes, and that a missing folder gives an empty string.
 */
#include "platform/assets/ContentHash.h"

#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ContentHash, ChangesWithAnyFilesBytesOrNameAndOnlyThen) {
    const test::TempDataFolder folder;
    std::filesystem::create_directories(folder.path() / "defs");
    folder.Write("defs/Core.json", "{}");
    folder.Write("a.txt", "ab");
    const std::string hash = engine::ContentHash(folder.path());
    EXPECT_EQ(hash.size(), 16u);
    EXPECT_EQ(engine::ContentHash(folder.path()), hash);

    folder.Write("a.txt", "ac");
    const std::string changed = engine::ContentHash(folder.path());
    EXPECT_NE(changed, hash);
    // Restoring the bytes writes the file anew, so its modification time must not count.
    folder.Write("a.txt", "ab");
    EXPECT_EQ(engine::ContentHash(folder.path()), hash);

    // The bytes stay the same here; only the name differs.
    std::filesystem::rename(folder.path() / "a.txt", folder.path() / "b.txt");
    EXPECT_NE(engine::ContentHash(folder.path()), hash);
    EXPECT_EQ(engine::ContentHash(folder.path() / "missing"), "");
}
