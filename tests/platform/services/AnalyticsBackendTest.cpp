/*
 * Checks what the desktop analytics back end writes to its file and to the log, and how the global
 * back end is swapped. Each call becomes one compact JSON object on a line of its own, appended to
 * a file in the given folder and repeated in the log at Info level. A failed write costs only an
 * Error entry. The fixture gives each test a fresh folder and a TestWorld whose log the tests read
 * back.
 */
#include "platform/services/AnalyticsBackend.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::DesktopAnalyticsBackend;
using engine::ProgressionStatus;

// A folder of its own per test, removed afterwards.
class DesktopAnalytics : public ::testing::Test {
protected:
    // The random suffix keeps test processes running side by side out of each other's folders.
    // Clearing before creating guards against leftovers under the same name.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("rf-analytics-" + std::to_string(std::random_device{}()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Returns the lines without their line ends. A file that is absent or cannot be opened gives
    // an empty list, not a failure. Binary mode keeps a stray carriage return visible in the
    // comparison.
    std::vector<std::string> FileLines() const {
        std::ifstream in(folder / DesktopAnalyticsBackend::kFileName, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    test::TestWorld world;
    fs::path folder;
};

TEST_F(DesktopAnalytics, AppendsOneObjectPerCallInOrder) {
    DesktopAnalyticsBackend analytics(folder);
    // Writes a line of its own, so it counts as the first object in the file.
    analytics.SetBuildVersion("0.1");
    analytics.AddProgressionEvent(ProgressionStatus::Start, "game");
    analytics.AddProgressionEvent(ProgressionStatus::Start, "level_1");
    // The score is optional: with 120 the object gains a "score" member, while the start events
    // above, given none, have no such member at all. Negative scores are written as they are.
    analytics.AddProgressionEvent(ProgressionStatus::Complete, "game", 120);
    analytics.AddProgressionEvent(ProgressionStatus::Fail, "level_12", -7);

    EXPECT_THAT(FileLines(),
                ::testing::ElementsAre(R"({"version":"0.1"})", R"({"status":"start","name":"game"})",
                                       R"({"status":"start","name":"level_1"})",
                                       R"({"status":"complete","name":"game","score":120})",
                                       R"({"status":"fail","name":"level_12","score":-7})"));
}

TEST_F(DesktopAnalytics, KeepsTheLinesOfEarlierRuns) {
    // Each temporary back end stands for one run of the game. The second finds the first one's
    // line and must append, not truncate.
    DesktopAnalyticsBackend(folder).AddProgressionEvent(ProgressionStatus::Start, "game");
    DesktopAnalyticsBackend(folder).AddProgressionEvent(ProgressionStatus::Fail, "game", 3);

    EXPECT_THAT(FileLines(), ::testing::ElementsAre(R"({"status":"start","name":"game"})",
                                                    R"({"status":"fail","name":"game","score":3})"));
}

TEST_F(DesktopAnalytics, LogsEveryCallAndTheSocialNetworkStart) {
    DesktopAnalyticsBackend analytics(folder);
    analytics.InitialiseSocialNetwork();
    analytics.AddProgressionEvent(ProgressionStatus::Complete, "level_1", 5);

    EXPECT_THAT(world.log().Texts(engine::LogLevel::Info),
                ::testing::ElementsAre("Social network initialised",
                                       R"(Analytics {"status":"complete","name":"level_1","score":5})"));
    // The social network start is logged but leaves no line in the file.
    EXPECT_THAT(FileLines(), ::testing::ElementsAre(R"({"status":"complete","name":"level_1","score":5})"));
}

TEST_F(DesktopAnalytics, AFolderThatCannotBeWrittenIsLoggedAndTheGameGoesOn) {
    // The test never creates this subfolder, and the back end does not create it either, so each
    // write fails.
    DesktopAnalyticsBackend analytics(folder / "missing");
    analytics.AddProgressionEvent(ProgressionStatus::Start, "game");
    analytics.AddProgressionEvent(ProgressionStatus::Start, "level_1");

    const std::string error =
        "Analytics could not write " + (folder / "missing" / "analytics.jsonl").string();
    // One error for each failed call: the back end neither falls silent after the first failure
    // nor stops trying.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, error), 2u);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Info, R"(Analytics {"status":"start","name":"game"})"), 1u);
}

// A FIFO at the file's name would block the game; a link would be written through.
TEST_F(DesktopAnalytics, AFifoOrALinkAtTheFilesNameIsRefusedWithoutBlocking) {
    const fs::path file = folder / DesktopAnalyticsBackend::kFileName;
    // Lies beside the test folder, not in it, so TearDown does not reach it and the test removes
    // it itself.
    const fs::path outside = folder.string() + "-outside";
    std::ofstream(outside) << "kept\n";
    fs::create_symlink(outside, file);
    DesktopAnalyticsBackend(folder).AddProgressionEvent(ProgressionStatus::Start, "game");
    // Removes the link only, not the file it points to, and frees the name for the FIFO.
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // Opening a FIFO for writing normally waits until a reader appears. There is none here, so a
    // blocking open would hang the test at this call.
    DesktopAnalyticsBackend(folder).AddProgressionEvent(ProgressionStatus::Start, "game");

    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "Analytics could not write " + file.string()), 2u);
    // The target must still hold just its first text; an event written through the link would show
    // up after it.
    std::ifstream in(outside);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "kept\n");
    fs::remove(outside);
}

TEST_F(DesktopAnalytics, WithoutAFolderItOnlyLogs) {
    DesktopAnalyticsBackend().AddProgressionEvent(ProgressionStatus::Start, "game");

    EXPECT_EQ(world.log().Count(engine::LogLevel::Info, R"(Analytics {"status":"start","name":"game"})"), 1u);
    EXPECT_TRUE(world.log().Texts(engine::LogLevel::Error).empty());
    // The fixture's folder stays empty, so a back end built without a folder does not write there.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(AnalyticsBackend, AnInstalledBackEndReceivesTheCallsUntilItIsReplaced) {
    auto recording = std::make_unique<engine::RecordingAnalyticsBackend>();
    // Taken before the move, which empties the unique_ptr but leaves the object at the same
    // address.
    engine::RecordingAnalyticsBackend& calls = *recording;
    engine::AnalyticsBackend::SetInstance(std::move(recording));

    engine::AnalyticsBackend::Instance().AddProgressionEvent(ProgressionStatus::Fail, "game", 9);
    EXPECT_THAT(calls.events,
                ::testing::ElementsAre(engine::ProgressionEvent{ProgressionStatus::Fail, "game", 9}));

    // SetInstance hands the old back end to the caller. Holding it here keeps the object alive, so
    // the address comparisons below refer to a live object. After nullptr, Instance still returns
    // a back end, just a different one.
    const auto previous = engine::AnalyticsBackend::SetInstance(nullptr);
    EXPECT_EQ(previous.get(), &calls);
    EXPECT_NE(&engine::AnalyticsBackend::Instance(), &calls);
}

} // namespace
