/*
 * Checks the texts and the numeric code made from a `VersionData` record, and how `VersionUtils`
 * finds and saves that record. Lookup works on a given asset database or, without an argument, on
 * the resources currently installed for the application. A missing record or missing resources
 * give a reference that is not alive instead of an error. Saving outside the editor only logs an
 * error.
 */
#include "toolkit/core/VersionUtils.h"
#include "platform/services/Resources.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

using Toolkit::VersionData;
using Toolkit::VersionUtils;

TEST(VersionData, TextsAndCode) {
    // The code is major times 1000000 plus minor times 1000 plus build: 1, 23 and 456 give
    // 1023456. The cloud build number appears only in the full text. The separators stay even when
    // branch and commit are empty, so the last row ends in two dashes after 12345.
    const struct {
        int major, minor, build, cloud;
        const char* branch;
        const char* commit;
        int code;
        const char* name;
        const char* longName;
        const char* source;
        const char* full;
    } cases[] = {
        {2, 5, 17, 0, "local", "unknown", 2005017, "2.5", "2.5.17", "local-unknown",
         "2.5.17-0-local-unknown"},
        {0, 1, 1, 0, "local", "unknown", 1001, "0.1", "0.1.1", "local-unknown", "0.1.1-0-local-unknown"},
        {1, 23, 456, 7890, "main", "2d45411", 1023456, "1.23", "1.23.456", "main-2d45411",
         "1.23.456-7890-main-2d45411"},
        {10, 0, 0, 12345, "", "", 10000000, "10.0", "10.0.0", "-", "10.0.0-12345--"},
    };
    for (const auto& c : cases) {
        VersionData v;
        v.VersionMajor = c.major;
        v.VersionMinor = c.minor;
        v.VersionBuild = c.build;
        v.CloudBuildNumber = c.cloud;
        v.Branch = c.branch;
        v.CommitId = c.commit;
        // Adds the row's full version text to failure messages, which would otherwise not show
        // which row failed.
        SCOPED_TRACE(c.full);
        EXPECT_EQ(v.GetVersionCode(), c.code);
        EXPECT_EQ(v.GetVersionName(), c.name);
        EXPECT_EQ(v.GetVersionLongName(), c.longName);
        EXPECT_EQ(v.GetSourceVersion(), c.source);
        EXPECT_EQ(v.GetFullDebugVersion(), c.full);
    }
}

TEST(VersionData, AFreshRecordIsVersionZeroPointOne) {
    const VersionData v;
    // The defaults are major 0, minor 1 and build 1, so the code is 0 + 1000 + 1.
    EXPECT_EQ(v.GetVersionCode(), 1001);
    EXPECT_EQ(v.GetVersionLongName(), "0.1.1");
    EXPECT_EQ(v.GetSourceVersion(), "local-unknown");
}

TEST(VersionUtils, FindsTheRecordOfTheContentUnderItsName) {
    test::TestWorld world;
    EXPECT_EQ(VersionUtils::VersionDataPath, "Version");

    const engine::Ref<VersionData> version = VersionUtils::GetVersionData(world.Content());

    ASSERT_TRUE(version.alive());
    // The lookup by the short name "Version" must reach the same object that the database holds
    // under "defs/Version".
    EXPECT_EQ(version, world.ContentDatabase().Get<VersionData>("defs/Version"));
    EXPECT_EQ(version->GetVersionName(), "0.1");
}

TEST(VersionUtils, ResourcesWithoutARecordGiveNone) {
    test::TestWorld world;
    namespace fs = std::filesystem;
    // The random number keeps runs that share the temporary folder from using the same directory.
    const fs::path empty =
        fs::temp_directory_path() / ("rf-version-" + std::to_string(std::random_device{}()));
    // The "defs" folder exists but is empty, so it is the record that is missing, not the place
    // where it would be.
    fs::create_directories(empty / "defs");
    engine::AssetDatabase resources(empty);

    EXPECT_FALSE(VersionUtils::GetVersionData(resources).alive());
    EXPECT_TRUE(world.log().Lines().empty());
    fs::remove_all(empty);
}

TEST(VersionUtils, SavingIsRefusedOutsideTheEditor) {
    test::TestWorld world;
    VersionData v;
    v.VersionMajor = 3;

    // Must return normally: the refusal shows up as exactly one error in the log, not as an
    // exception.
    VersionUtils::SaveVersionData(v);

    EXPECT_EQ(
        world.log().Count(engine::LogLevel::Error,
                          "SaveVersionData should be called only in editor (nothing done outside editor)"),
        1u);
}

TEST(VersionUtils, TheApplicationsResourcesServeTheRecordWhileTheyAreInstalled) {
    test::TestWorld world;
    EXPECT_FALSE(VersionUtils::GetVersionData().alive()) << "no resources installed";
    {
        // Installs the world's content as the application's resources until the end of this block.
        // The lookup without an argument finds the record only during that time, and finds none
        // before or after.
        const engine::Resources::Scope resources(world.Content());
        const engine::Ref<VersionData> version = VersionUtils::GetVersionData();
        ASSERT_TRUE(version.alive());
        EXPECT_EQ(version->GetVersionLongName(), "0.1.1");
        EXPECT_EQ(version->GetFullDebugVersion(), "0.1.1-0-local-unknown");
    }
    EXPECT_FALSE(VersionUtils::GetVersionData().alive());
}

} // namespace
