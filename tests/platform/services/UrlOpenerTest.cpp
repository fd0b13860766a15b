/*
 * Checks which addresses may be handed to the system and how the outcome gets back to the caller.
 * IsOpenableAddress is tested on its own with a table of addresses. The fixture then installs a
 * recording opener, so that Open runs in full without starting a browser. Refused addresses are
 * logged and stop before the opener; accepted ones reach it, and its answer is returned.
 */
#include "platform/services/UrlOpener.h"

#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A scheme starts with a letter and needs something after its colon. File addresses are refused in
// any letter case, and web addresses need "//" and a host. A percent sign must lead two hex
// digits, so "%20" passes while "%2" and "%zz" fail. Spaces, quotes, semicolons, backticks and
// line breaks are refused wherever they stand. The last case is 20 characters over the limit.
TEST(UrlOpener, AddressesOfAnySchemeButFilesMadeOfPlainUrlCharactersAreAccepted) {
    const struct {
        std::string url;
        bool accepted;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.royalfeast.game", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a%20b#top", true},
        {"https://example.com:8080/path/x=1?a=b&c=d+e,f", true},
        {"https://[::1]/", true},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"market://details?id=com.royalfeast.game", true},
        {"itms-apps://itunes.apple.com/app/id0000000000?action=write-review", true},
        {"ftp://example.com/file", true},
        {"mailto:studio@royalfeast.example", true},
        {"market:", false},
        {"://example.com", false},
        {"1market://details", false},
        {"file:///etc/passwd", false},
        {"FILE:///usr/share/applications/xterm.desktop", false},
        {"javascript:alert(1)", false},
        {"http:example.com", false},
        {"xdg-open https://example.com", false},
        {"--help https://example.com", false},
        {"https://example.com/ --new-window", false},
        {"https://example.com/\nsecond line", false},
        {"https://example.com/\"; rm -rf ~", false},
        {"https://example.com/`id`", false},
        {"https://example.com/$(id)", false},
        {"https://example.com/a;reboot", false},
        {"https://example.com/'quoted'", false},
        {"https://example.com/a%2", false},
        {"https://example.com/a%zz", false},
        {"https://exämple.com", false},
        {"https://example.com/" + std::string(UrlOpener::kMaxLength, 'a'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlOpener::IsOpenableAddress(c.url), c.accepted) << c.url;
}

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto recording = std::make_unique<RecordingUrlOpener>();
        // Kept as a plain pointer because ownership moves to UrlOpener on the next line; it is
        // valid only until TearDown.
        opener = recording.get();
        previous = UrlOpener::SetInstance(std::move(recording));
    }
    // Puts the earlier opener back, so tests that run later in the same process do not meet the
    // recorder.
    void TearDown() override { UrlOpener::SetInstance(std::move(previous)); }

    RecordingUrlOpener* opener = nullptr;
    std::unique_ptr<UrlOpener> previous;
};

TEST_F(UrlOpenerTest, AnAddressReachesTheOpenerAndItsAnswerComesBack) {
    test::TestWorld world;
    EXPECT_TRUE(UrlOpener::Open("https://royalfeast.example/rate"));
    // Makes the recorder report failure. The address is still recorded, so the false result comes
    // from the opener, not from a refusal.
    opener->succeeds = false;
    EXPECT_FALSE(UrlOpener::Open("https://royalfeast.example/again"));
    opener->succeeds = true;
    EXPECT_TRUE(UrlOpener::Open("market://details?id=com.royalfeast.game"));

    EXPECT_THAT(opener->opened,
                ElementsAre("https://royalfeast.example/rate", "https://royalfeast.example/again",
                            "market://details?id=com.royalfeast.game"));
    // An opener that reports failure leaves no log entry; the caller learns of it only from the
    // return value.
    EXPECT_THAT(world.log().Lines(), IsEmpty());
}

TEST_F(UrlOpenerTest, AnythingElseIsRefusedWithAnErrorAndNeverReachesTheSystem) {
    test::TestWorld world;
    EXPECT_FALSE(UrlOpener::Open("sh -c 'touch /tmp/owned'\n"));

    EXPECT_THAT(opener->opened, IsEmpty());
    // The line break at the end of the address appears as "?" in the message, so refused text
    // cannot spread over several log lines.
    EXPECT_THAT(
        world.log().Texts(LogLevel::Error),
        ElementsAre("OpenURL refused \"sh -c 'touch /tmp/owned'?\": not an address of plain URL characters "
                    "the system may open"));
}

} // namespace
} // namespace engine
