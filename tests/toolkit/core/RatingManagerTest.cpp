/*
 * Checks how RatingManager picks the address for the current platform from its configuration and
 * passes it to the URL opener. The fixture puts a recording opener in place and simulates a
 * platform, so a test sees the addresses that would have been opened, and the errors in the
 * world's log. Some tests build the configuration in code; others load it from content, where the
 * address of the current platform is checked during the load and again on opening.
 */
#include "toolkit/core/RatingManager.h"

#include "platform/assets/ContentError.h"
#include "platform/services/RuntimePlatform.h"
#include "platform/services/UrlOpener.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Toolkit {
namespace {

using engine::LogLevel;
using engine::RuntimePlatform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Expected both when no entry matches the platform and when the manager has no configuration at
// all.
const char* const kNoConf = "OpenRating called but no conf defined for current platform.";

// Addresses are recorded instead of opened; the game runs on the desktop unless a case says otherwise.
class RatingManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto recording = std::make_unique<engine::RecordingUrlOpener>();
        // The plain pointer has to be taken before the move, which hands the opener over to
        // UrlOpener. It only observes the object and owns nothing.
        opener = recording.get();
        previous = engine::UrlOpener::SetInstance(std::move(recording));
        engine::Platform::Simulate(RuntimePlatform::Linux);
    }
    void TearDown() override {
        engine::Platform::Simulate(std::nullopt);
        // Puts back the opener that was installed before the test; opener must not be used after
        // this.
        engine::UrlOpener::SetInstance(std::move(previous));
    }

    engine::RecordingUrlOpener* opener = nullptr;
    std::unique_ptr<engine::UrlOpener> previous;
};

TEST_F(RatingManagerTest, OpensTheFirstAddressOfTheCurrentPlatform) {
    using Entries = std::vector<RatingPlatformConf>;
    const std::string store = "https://play.google.com/store/apps/details?id=com.royalfeast.game";
    const std::string site = "https://royalfeast.example/rate";
    const std::string other = "https://royalfeast.example/other";
    // The cases cover the choice by platform, the first of two entries for the same platform, no
    // matching entry, an empty list, and a matching entry whose address is refused. That last one
    // logs the opener's error instead of kNoConf, because an address was found.
    const struct {
        RuntimePlatform platform;
        Entries entries;
        bool opened;
        std::vector<std::string> addresses;
        std::vector<std::string> errors;
    } cases[] = {
        {RuntimePlatform::Linux,
         {{RuntimePlatform::Android, store}, {RuntimePlatform::Linux, site}},
         true,
         {site},
         {}},
        {RuntimePlatform::Android,
         {{RuntimePlatform::Android, store}, {RuntimePlatform::Linux, site}},
         true,
         {store},
         {}},
        {RuntimePlatform::Linux,
         {{RuntimePlatform::Linux, site}, {RuntimePlatform::Linux, other}},
         true,
         {site},
         {}},
        {RuntimePlatform::Linux, {{RuntimePlatform::Android, store}}, false, {}, {kNoConf}},
        {RuntimePlatform::IOS, {}, false, {}, {kNoConf}},
        {RuntimePlatform::Linux,
         {{RuntimePlatform::Linux, "file:///etc/passwd"}},
         false,
         {},
         {"OpenURL refused \"file:///etc/passwd\": not an address of plain URL characters the system may "
          "open"}},
        {RuntimePlatform::Android,
         {{RuntimePlatform::IOS, "itms-apps://itunes.apple.com/app/id0"},
          {RuntimePlatform::Android, "market://details?id=com.royalfeast.game"}},
         true,
         {"market://details?id=com.royalfeast.game"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::RuntimePlatformName(c.platform));
        test::TestWorld world;
        engine::Platform::Simulate(c.platform);
        // The recording opener is shared by the cases of the loop, while the world and its log are
        // new for each.
        opener->opened.clear();
        RatingConf conf;
        conf.platformsConf = c.entries;
        const engine::Ref<RatingManager> rating = world.CreateWith<RatingManager>("Rating");
        // The reference is made from the address of a local, so conf has to stay in scope while
        // the manager uses it.
        rating->conf = engine::Ref<RatingConf>(&conf);

        EXPECT_EQ(rating->OpenRating(), c.opened);
        EXPECT_EQ(opener->opened, c.addresses);
        EXPECT_EQ(world.log().Texts(LogLevel::Error), c.errors);
    }
}

TEST_F(RatingManagerTest, AManagerWithoutConfHasNoAddress) {
    test::TestWorld world;
    const engine::Ref<RatingManager> rating = world.CreateWith<RatingManager>("Rating");
    // conf is left unset here: this must end in the same error as a missing entry, not in a crash.
    EXPECT_FALSE(rating->OpenRating());
    EXPECT_THAT(world.log().Texts(LogLevel::Error), ElementsAre(kNoConf));
}

TEST_F(RatingManagerTest, TryOpenRatingNeedsAManagerInTheScene) {
    test::TestWorld world;
    RatingManager::TryOpenRating();
    EXPECT_THAT(world.log().Texts(LogLevel::Error),
                ElementsAre("TryOpenRating but there is not RatingManager instance in the scene."));

    // Drops the error of the first call, so that the empty log below speaks for the second call
    // only.
    world.log().Clear();
    const engine::Ref<RatingManager> rating = world.CreateWith<RatingManager>("Rating");
    // Uses the game's authored configuration, so this also fails if its entry for the simulated
    // Linux platform goes missing or cannot be opened.
    rating->conf = world.Content().Get<RatingConf>("defs/RatingConf");
    RatingManager::TryOpenRating();
    EXPECT_THAT(world.log().Lines(), IsEmpty());
    ASSERT_EQ(opener->opened.size(), 1u) << "the authored configuration has a desktop page";
    EXPECT_TRUE(engine::UrlOpener::IsOpenableAddress(opener->opened[0]));
}

TEST_F(RatingManagerTest, AnAuthoredAddressThatIsNoWebAddressStopsTheLoad) {
    test::TestWorld world;
    // Caught by hand because the file, the place and the problem are each checked, which
    // EXPECT_THROW alone would not allow.
    try {
        world.Content("tests/toolkit/core/fixtures").Load("defs/CommandRating");
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.File(), ::testing::EndsWith("defs/CommandRating.json"));
        // The index counts from 0, so this points at the second entry of platformsConf.
        EXPECT_EQ(e.JsonPath(), "/platformsConf/1");
        EXPECT_EQ(e.Problem(),
                  "the rating address \"sh -c 'rm -rf ~'\" is not an address the system may open");
    }
}

TEST_F(RatingManagerTest, OnlyTheCurrentPlatformsAddressIsCheckedAtLoad) {
    // The fixture's Linux address is a command, its Android one a store link.
    test::TestWorld world;
    // Must come before the load, since the platform at that moment decides which address is
    // checked. Under the fixture's Linux setting the same file fails to load, as the test before
    // shows.
    engine::Platform::Simulate(RuntimePlatform::Android);
    const engine::Ref<RatingConf> conf =
        world.Content("tests/toolkit/core/fixtures").Get<RatingConf>("defs/CommandRating");
    ASSERT_TRUE(conf.alive());
    const engine::Ref<RatingManager> rating = world.CreateWith<RatingManager>("Rating");
    rating->conf = conf;
    EXPECT_TRUE(rating->OpenRating());
    EXPECT_THAT(opener->opened, ElementsAre("market://details?id=com.royalfeast.game"));

    // The configuration stays loaded while the platform changes, so its Linux address gets here
    // without having been checked at load.
    engine::Platform::Simulate(RuntimePlatform::Linux);
    EXPECT_FALSE(rating->OpenRating()) << "the command is refused when it is asked for all the same";
    // Still the one address from the Android call: the refused command was not recorded as opened.
    EXPECT_EQ(opener->opened.size(), 1u);
}

} // namespace
} // namespace Toolkit
