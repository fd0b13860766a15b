/*
 * Checks that ContentWatcher names the files that changed since it was last asked. Each test runs
 * twice, once with native notifications and once with polling, and expects the same answers from
 * both. A test makes the watcher first, then changes files, then asks through ChangesSoon, which
 * waits when polling.
 */
#include "platform/dev/ContentWatcher.h"

#include "tests/support/TempDataFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ContentWatcherTest : public ::testing::TestWithParam<ContentWatcher::Mode> {
protected:
    // Written before a watcher exists, so these two files must not be reported as changes.
    ContentWatcherTest() {
        std::filesystem::create_directories(folder.path() / "defs");
        folder.Write("defs/A.json", "{}");
        folder.Write("defs/B.json", "{}");
    }

    // Native changes arrive as they happen; a poll looks once per second.
    std::vector<std::string> ChangesSoon(ContentWatcher& watcher) const {
        // The wait is a little longer than the one second between two polls, so that a new look is
        // due.
        if (GetParam() == ContentWatcher::Mode::Poll)
            std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        return watcher.Changes();
    }

    test::TempDataFolder folder;
};

TEST_P(ContentWatcherTest, ReportsEachChangedFileOnceRelativeToTheFolder) {
    ContentWatcher watcher(folder.path(), GetParam());
    EXPECT_EQ(watcher.ActiveMode(), GetParam());
    EXPECT_THAT(watcher.Changes(), IsEmpty());
    folder.Write("defs/B.json", "{ }");
    folder.Write("defs/B.json", "{  }");
    // Saved the way many editors save: a new file renamed over the old one.
    folder.Write("defs/.A.json.swp", "{ \"x\": 1 }");
    std::filesystem::rename(folder.path() / "defs/.A.json.swp", folder.path() / "defs/A.json");
    // B was written first and twice, yet it comes once and after A: the list is free of duplicates
    // and sorted. The temporary name does not appear, just the file it was renamed to.
    EXPECT_THAT(ChangesSoon(watcher), ElementsAre("defs/A.json", "defs/B.json"));
    EXPECT_THAT(ChangesSoon(watcher), IsEmpty());
}

TEST_P(ContentWatcherTest, SeesFilesOfFoldersMadeAfterItStarted) {
    ContentWatcher watcher(folder.path(), GetParam());
    // Two levels appear at once and a file follows immediately, so a native watcher has to find
    // what was written before it could follow the new folder.
    std::filesystem::create_directories(folder.path() / "sections/new");
    folder.Write("sections/new/Yard.json", "{}");
    EXPECT_THAT(ChangesSoon(watcher), ElementsAre("sections/new/Yard.json"));
    // A second write shows that the new folder goes on being watched.
    folder.Write("sections/new/Yard.json", "{ }");
    EXPECT_THAT(ChangesSoon(watcher), ElementsAre("sections/new/Yard.json"));
}

INSTANTIATE_TEST_SUITE_P(BothWays, ContentWatcherTest,
                         ::testing::Values(ContentWatcher::Mode::Native, ContentWatcher::Mode::Poll),
                         [](const auto& param) {
                             return param.param == ContentWatcher::Mode::Native ? std::string("Native")
                                                                                : std::string("Poll");
                         });

} // namespace
