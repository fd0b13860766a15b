/*
 * Checks when a `SavedDataController` reads, creates, replaces and writes its JSON record. The
 * record is loaded on first use, changed in memory, and written to disk by an explicit save, a
 * reset, or the creation of an initial record. Each test builds a `Fixture` with its own temporary
 * folder and world, prepares the file if it needs one, and then compares file text, log lines and
 * the number of update notifications. The last two tests cover a file that cannot be read and one
 * whose content does not fit the record.
 */
#include "toolkit/core/SavedDataController.h"

#include "platform/scene/TypeInfoImpl.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

using engine::LogLevel;

namespace {

// The record under test. `Fields` gives each member its JSON key, and the order of the calls is
// the order of the keys in the saved text.
struct Progress {
    int coins = 0;
    bool seen = false;
    template <class V>
    void Fields(V& v) {
        v("coins", coins);
        v("seen", seen);
    }
};

// A controller whose new records start with a gift, to show FillInitialData's part.
class ProgressController : public Toolkit::SavedDataController<Progress> {
    RF_OBJECT(ProgressController)
protected:
    // 7 differs from the member default of 0, so a test can tell a filled initial record from a
    // merely default-constructed one.
    void FillInitialData(Progress& initialData) override { initialData.coins = 7; }
};
RF_OBJECT_IMPL(ProgressController)

struct Fixture {
    // The path has to be set before the first access, since that is when the file is loaded.
    // Clearing the log last leaves only lines caused by the test itself. The listener captures
    // `this`, so a fixture must stay where it was built.
    Fixture() : controller(world.CreateWith<ProgressController>("Saved")) {
        controller->dataPath = "progress.json";
        controller->onStoredPlayerDataUpdated.AddListener([this] { ++saves; });
        world.log().Clear();
    }
    // Declared before the world, so the folder exists before the controller does and is destroyed
    // after it.
    test::TempDataFolder folder;
    test::TestWorld world;
    engine::Ref<ProgressController> controller;
    int saves = 0;
};

TEST(SavedDataControllerTest, NothingIsReadBeforeFirstUse) {
    Fixture f;
    // Written after the controller was created, and still picked up, because loading waits for the
    // first `SavedData` call. Loading alone raises no update notification.
    f.folder.Write("progress.json", R"({"coins":3})");
    EXPECT_TRUE(f.world.log().Lines().empty());
    EXPECT_EQ(f.controller->SavedData().coins, 3);
    EXPECT_EQ(f.world.log().Texts(LogLevel::Info),
              std::vector<std::string>{"Loading " + f.folder.File("progress.json")});
    EXPECT_EQ(f.saves, 0);
}

TEST(SavedDataControllerTest, FirstUseWithoutAFileSavesTheInitialRecord) {
    Fixture f;
    // A plain read has a side effect here: with no file present it builds the initial record,
    // writes it and notifies the listeners once.
    EXPECT_EQ(f.controller->SavedData().coins, 7);
    EXPECT_EQ(f.folder.Read("progress.json"), R"({"coins":7,"seen":false})");
    EXPECT_EQ(f.saves, 1);
}

TEST(SavedDataControllerTest, WritingTheRecordDoesNotTouchTheFileUntilSaved) {
    Fixture f;
    f.folder.Write("progress.json", R"({"coins":3})");
    // Assigned before any read. The assigned record must win over the file's 3 coins, and the file
    // stays as it was until `SaveData`, which accounts for the single notification.
    f.controller->SavedData(Progress{40, true});
    EXPECT_EQ(f.controller->SavedData().coins, 40);
    EXPECT_EQ(f.folder.Read("progress.json"), R"({"coins":3})");
    f.controller->SaveData();
    EXPECT_EQ(f.folder.Read("progress.json"), R"({"coins":40,"seen":true})");
    EXPECT_EQ(f.saves, 1);
}

TEST(SavedDataControllerTest, SaveBeforeAnyReadLoadsFirst) {
    Fixture f;
    f.folder.Write("progress.json", R"({"coins":3})");
    // Saving without loading first would overwrite the stored 3 coins with a new record. The key
    // absent from the file, "seen", is written with its default.
    f.controller->SaveData();
    EXPECT_EQ(f.folder.Read("progress.json"), R"({"coins":3,"seen":false})");
}

TEST(SavedDataControllerTest, ResetDataSavesANewInitialRecord) {
    Fixture f;
    f.controller->SavedData(Progress{40, true});
    // Replaces the 40 coins in memory and on disk in one call. The count of one save shows that
    // the assignment before it wrote nothing.
    f.controller->ResetData();
    EXPECT_EQ(f.controller->SavedData().coins, 7);
    EXPECT_EQ(f.folder.Read("progress.json"), R"({"coins":7,"seen":false})");
    EXPECT_EQ(f.saves, 1);
}

TEST(SavedDataControllerTest, FailingListenerDoesNotStopTheSave) {
    Fixture f;
    // The exception thrown by the listener ends up in the log instead of reaching the caller of
    // `SaveData`, and the file still gets the new record.
    f.controller->onStoredPlayerDataUpdated.AddListener([] { throw std::runtime_error("listener broke"); });
    f.controller->SavedData(Progress{2, false});
    f.controller->SaveData();
    EXPECT_EQ(f.world.log().Texts(LogLevel::Exception), std::vector<std::string>{"listener broke"});
    EXPECT_EQ(f.folder.Read("progress.json"), R"({"coins":2,"seen":false})");
}

// A file the system refuses to read is left as it is; play goes on with a new record that lives in
// memory only and is never written over that file.
TEST(SavedDataControllerTest, RefusedReadLeavesTheFileAloneAndPlayGoesOnInMemory) {
    Fixture f;
    const std::filesystem::path blocked = f.folder.path() / "progress.json";
    // A directory under the file's name makes the path exist but impossible to read as a file,
    // without touching permissions.
    std::filesystem::create_directory(blocked);
    EXPECT_EQ(f.controller->SavedData().coins, 7); // the initial record
    EXPECT_TRUE(f.controller->ProgressWasReset());
    EXPECT_TRUE(f.controller->MemoryOnly());
    f.controller->SavedData().coins = 3;
    // Must neither replace the directory nor fail: the 3 coins stay in memory, and the log still
    // holds just one exception after the save.
    f.controller->SaveData();
    EXPECT_EQ(f.controller->SavedData().coins, 3);
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_TRUE(std::filesystem::is_empty(blocked));
    EXPECT_EQ(f.world.log().Texts(LogLevel::Exception).size(), 1u);
}

// A file whose text does not load is kept aside before the new record replaces it.
TEST(SavedDataControllerTest, BrokenFileIsKeptAsideAndReplaced) {
    Fixture f;
    // Well-formed JSON, but 3000000000 is above 2147483647, the largest value of a 32-bit `int`,
    // so the record cannot be loaded from it.
    f.folder.Write("progress.json", R"({"coins":3000000000})");
    EXPECT_EQ(f.controller->SavedData().coins, 7); // the initial record
    EXPECT_TRUE(f.controller->ProgressWasReset());
    EXPECT_FALSE(f.controller->MemoryOnly());
    std::string kept;
    // The name of the kept file has a variable ending, so it is found by its prefix; `rfind` with
    // position 0 matches only at the start of the name.
    for (const auto& entry : std::filesystem::directory_iterator(f.folder.path()))
        if (entry.path().filename().string().rfind("progress.json.broken-", 0) == 0)
            kept = f.folder.Read(entry.path().filename().string());
    EXPECT_EQ(kept, R"({"coins":3000000000})");
    EXPECT_EQ(f.folder.Read("progress.json"), R"({"coins":7,"seen":false})");
}

} // namespace
