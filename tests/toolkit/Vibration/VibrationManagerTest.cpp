/*
 * Checks the policy that decides whether a haptic request is played: the on/off switch, the delay
 * after an earlier request, and the strength of the two requests. Requests go through the real
 * Android layer into a recording desktop bridge, so each test can compare the log lines with the
 * calls that reached the phone. Time comes from the frame clock, which Play moves forward between
 * requests. The manager's settings and its memory of the last vibration are static, so every case
 * in a loop begins with a process restart.
 */
#include "toolkit/Vibration/VibrationManager.h"

#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/services/DesktopJavaBridge.h"
#include "tests/support/TestWorld.h"
#include "toolkit/Vibration/AndroidVibrationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Toolkit::Vibration {
namespace {

using Type = VibrationManager::VibrationType;

// Each test gets a fresh desktop bridge and the shared haptics state at its initial values.
class VibrationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto bridge = std::make_unique<engine::DesktopJavaBridge>();
        desktop = bridge.get();
        previous = engine::JavaBridge::SetInstance(std::move(bridge));
        engine::ProcessState::Restart();
    }
    void TearDown() override {
        // Tests write static settings such as Enabled and AndroidMediumLen; this puts them back
        // for whatever runs next.
        engine::ProcessState::Restart();
        engine::JavaBridge::SetInstance(std::move(previous));
    }

    // The effect and vibrator calls, without the lookups of the set-up.
    std::vector<std::string> Played() const {
        std::vector<std::string> played;
        // A request played through an effect leaves two entries, the effect's creation and the
        // vibrate call. Below level 26 it leaves one.
        for (const engine::JavaCall& call : desktop->Calls())
            if (call.member == "createOneShot" || call.member == "vibrate")
                played.push_back(engine::Describe(call));
        return played;
    }

    engine::DesktopJavaBridge* desktop = nullptr;
    std::unique_ptr<engine::JavaBridge> previous;
};

struct Request {
    float at; // seconds of the frame clock
    Type type;
};

// Runs frames up to each request's time, then makes it.
void Play(test::TestWorld& world, const std::vector<Request>& requests) {
    for (const Request& r : requests) {
        // The clock only moves forward; a request that is already due is made in the current
        // frame. Requests at 0, 0.05 and 0.12 give no frame, then one of 0.05 and one of 0.07
        // seconds.
        if (r.at > engine::Time::Now()) world.Frame(r.at - engine::Time::Now());
        VibrationManager::Vibrate(r.type);
    }
}

TEST_F(VibrationManagerTest, FirstRequestOfARunPlaysAtOnce) {
    test::TestWorld world;
    VibrationManager::Vibrate(Type::SMALL);

    EXPECT_EQ(Played(),
              (std::vector<std::string>{"static android.os.VibrationEffect.createOneShot(25L, 64) -> object",
                                        "android.os.Vibrator.vibrate(object)"}));
    const std::vector<engine::JavaCall>& calls = desktop->Calls();
    const auto effect =
        std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.member == "createOneShot"; });
    // Both iterators are checked before effect + 1 is read below.
    ASSERT_NE(effect, calls.end());
    ASSERT_NE(effect + 1, calls.end());
    EXPECT_EQ((effect + 1)->args, std::vector<engine::JavaValue>{effect->result})
        << "the vibrator plays the new effect";
    EXPECT_EQ(world.log().Texts(engine::LogLevel::Info), std::vector<std::string>{"Vibrate SMALL"});
}

TEST_F(VibrationManagerTest, RequestsTooSoonAfterAnEqualOrStrongerOneAreDropped) {
    struct Case {
        std::string what;
        std::vector<Request> requests;
        std::vector<std::string> lines;
    };
    // The number in an ignored line is the time since the last vibration played, not since the
    // last request: in the second case 0.05 - 0.01 = 0.04 after MEDIUM. In the third, SMALL at
    // 0.15 plays because BIG played at 0; counted from the request dropped at 0.08, only 0.07
    // would have passed and it would be dropped as well. The cases place the delay above 0.08 and
    // at most 0.12 seconds.
    const std::vector<Case> cases = {
        {"an equal request within the delay is dropped, a later one plays",
         {{0.0f, Type::SMALL}, {0.05f, Type::SMALL}, {0.12f, Type::SMALL}},
         {"Vibrate SMALL", "Vibration ignored (lower or equal type SMALL / SMALL and delay not done 0.05) ",
          "Vibrate SMALL"}},
        {"a stronger request plays within the delay and then holds off weaker ones",
         {{0.0f, Type::SMALL}, {0.01f, Type::MEDIUM}, {0.05f, Type::SMALL}},
         {"Vibrate SMALL", "Vibrate MEDIUM",
          "Vibration ignored (lower or equal type SMALL / MEDIUM and delay not done 0.04) "}},
        {"a dropped request does not restart the delay",
         {{0.0f, Type::BIG}, {0.05f, Type::MEDIUM}, {0.08f, Type::BIG}, {0.15f, Type::SMALL}},
         {"Vibrate BIG", "Vibration ignored (lower or equal type MEDIUM / BIG and delay not done 0.05) ",
          "Vibration ignored (lower or equal type BIG / BIG and delay not done 0.08) ", "Vibrate SMALL"}},
        {"the first request plays even within the delay of the clock's start",
         {{0.03f, Type::SMALL}, {0.2f, Type::SMALL}},
         {"Vibrate SMALL", "Vibrate SMALL"}},
    };
    for (const Case& c : cases) {
        // The restart forgets the previous case's last vibration, which could otherwise hold off
        // the first request here.
        engine::ProcessState::Restart();
        desktop->ClearCalls();
        test::TestWorld world;
        Play(world, c.requests);

        const std::vector<std::string> lines = world.log().Texts(engine::LogLevel::Info);
        EXPECT_EQ(lines, c.lines) << c.what;
        // Ignored requests log lines starting with "Vibration", so this prefix, with its space,
        // counts just the played ones.
        const auto vibrateLines = std::count_if(
            lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Vibrate "); });
        EXPECT_EQ(static_cast<long>(Played().size()), 2 * vibrateLines)
            << c.what << ": one effect and one vibrate each";
    }
}

TEST_F(VibrationManagerTest, EachTypePlaysItsDurationAndAmplitude) {
    struct Case {
        Type type;
        std::function<void()> tune;
        std::string effect;
        std::string line;
    };
    // BIG plays at the default amplitude, -1. A value outside the enum is logged as its number and
    // asks for a length of 0.
    const std::vector<Case> cases = {
        {Type::SMALL, [] {}, "static android.os.VibrationEffect.createOneShot(25L, 64) -> object",
         "Vibrate SMALL"},
        {Type::MEDIUM, [] {}, "static android.os.VibrationEffect.createOneShot(100L, 128) -> object",
         "Vibrate MEDIUM"},
        {Type::BIG, [] {}, "static android.os.VibrationEffect.createOneShot(300L, -1) -> object",
         "Vibrate BIG"},
        {Type::MEDIUM,
         [] {
             VibrationManager::AndroidMediumLen = 40;
             VibrationManager::AndroidMediumAmplitude = 200;
         },
         "static android.os.VibrationEffect.createOneShot(40L, 200) -> object", "Vibrate MEDIUM"},
        // The phone refuses an empty vibration: the request is still counted as played.
        {static_cast<Type>(7), [] {}, "static android.os.VibrationEffect.createOneShot(0L, -1) (failed)",
         "Vibrate 7"},
    };
    for (const Case& c : cases) {
        engine::ProcessState::Restart();
        desktop->ClearCalls();
        test::TestWorld world;
        // Comes after the restart, which would undo the tuning, and before the request, which
        // reads the static values.
        c.tune();
        VibrationManager::Vibrate(c.type);

        const std::vector<std::string> played = Played();
        ASSERT_FALSE(played.empty()) << c.line;
        // Comparing the first entry alone lets the refused effect go through the same check as the
        // others.
        EXPECT_EQ(played.front(), c.effect);
        EXPECT_EQ(world.log().Texts(engine::LogLevel::Info), std::vector<std::string>{c.line});
    }
}

TEST_F(VibrationManagerTest, SwitchesSilenceTheVibrationOrItsLogLines) {
    struct Case {
        bool enabled;
        bool logEnabled;
        std::vector<std::string> lines;
        std::size_t played;
    };
    const std::vector<Case> cases = {
        {false, true, {"Vibration disabled", "Vibration disabled"}, 0},
        {false, false, {}, 0},
        {true, false, {}, 2},
    };
    for (const Case& c : cases) {
        engine::ProcessState::Restart();
        desktop->ClearCalls();
        test::TestWorld world;
        VibrationManager::Enabled = c.enabled;
        VibrationManager::LogEnabled = c.logEnabled;
        // Half a second apart, the second BIG is past the delay, so only the switches can silence
        // it.
        Play(world, {{0.0f, Type::BIG}, {0.5f, Type::BIG}});

        EXPECT_EQ(world.log().Texts(engine::LogLevel::Info), c.lines) << c.enabled << c.logEnabled;
        // The table counts played requests, and each leaves two entries: with only the log off,
        // both play and give four.
        EXPECT_EQ(Played().size(), 2 * c.played) << c.enabled << c.logEnabled;
        if (!c.enabled) {
            EXPECT_TRUE(desktop->Calls().empty()) << "a disabled request never reaches the phone";
        }
    }
}

TEST_F(VibrationManagerTest, DisabledRequestsDoNotHoldOffLaterOnes) {
    test::TestWorld world;
    VibrationManager::Enabled = false;
    VibrationManager::Vibrate(Type::BIG);
    // Still within the delay, and SMALL is weaker than BIG: had the disabled request been
    // remembered, the next one would be dropped.
    world.Frame(0.02f);
    VibrationManager::Enabled = true;
    VibrationManager::Vibrate(Type::SMALL);

    EXPECT_EQ(world.log().Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"Vibration disabled", "Vibrate SMALL"}));
}

TEST_F(VibrationManagerTest, BelowLevel26TheDurationPlaysWithoutTheAmplitude) {
    desktop->SetSdkInt(25);
    test::TestWorld world;
    VibrationManager::Vibrate(Type::MEDIUM);

    EXPECT_EQ(Played(), std::vector<std::string>{"android.os.Vibrator.vibrate(100L)"});
    // The lookups are checked too, since Android has no VibrationEffect class before level 26 and
    // merely finding it would fail there.
    for (const engine::JavaCall& call : desktop->Calls())
        EXPECT_NE(call.className, "android.os.VibrationEffect") << engine::Describe(call);
    EXPECT_EQ(world.log().Texts(engine::LogLevel::Info), std::vector<std::string>{"Vibrate MEDIUM"});
}

} // namespace
} // namespace Toolkit::Vibration
