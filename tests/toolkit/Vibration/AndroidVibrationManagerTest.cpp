/*
 * Checks which Java calls the Android vibration layer makes, in what order, and what it keeps
 * between them. A desktop bridge takes the place of the phone: it records each call, pretends to
 * have a chosen SDK level, counts live handles and reports vibrations to a listener. The manager
 * is static and caches the vibrator, the level and its query answers, so a test that changes the
 * level restarts the process state first. Most expectations compare the recorded calls as text.
 * The last test swaps in a bridge on which every lookup fails.
 */
#include "toolkit/Vibration/AndroidVibrationManager.h"

#include "platform/core/ProcessState.h"
#include "platform/services/DesktopJavaBridge.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Toolkit::Vibration {
namespace {

using Android = AndroidVibrationManager;

// Each test gets a fresh desktop bridge and no cached handles.
class AndroidVibrationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto bridge = std::make_unique<engine::DesktopJavaBridge>();
        // The raw pointer is taken before ownership moves to JavaBridge, and serves the tests for
        // as long as the bridge lives, which is until TearDown.
        desktop = bridge.get();
        previous = engine::JavaBridge::SetInstance(std::move(bridge));
        engine::ProcessState::Restart();
    }
    void TearDown() override {
        // The swap below drops the returned desktop bridge and so destroys it; the state cached
        // from it is reset before that.
        engine::ProcessState::Restart();
        engine::JavaBridge::SetInstance(std::move(previous));
    }

    std::vector<std::string> Described() const {
        std::vector<std::string> texts;
        for (const engine::JavaCall& call : desktop->Calls())
            texts.push_back(engine::Describe(call));
        return texts;
    }
    // Matches the member name alone, whatever the class, and counts field reads such as SDK_INT as
    // well as method calls.
    std::size_t CountCalls(const std::string& member) const {
        const auto& calls = desktop->Calls();
        return static_cast<std::size_t>(std::count_if(
            calls.begin(), calls.end(), [&](const engine::JavaCall& c) { return c.member == member; }));
    }

    test::TestWorld world;
    engine::DesktopJavaBridge* desktop = nullptr;
    std::unique_ptr<engine::JavaBridge> previous;
};

// The entries alternate between waiting and vibrating, in milliseconds: start at once, 50 on, 20
// off, 50 on. The amplitudes run in step with them and are zero for the waits.
constexpr std::array<std::int64_t, 4> kTimings = {0, 50, 20, 50};
constexpr std::array<int, 4> kAmplitudes = {0, 255, 0, 64};

TEST_F(AndroidVibrationManagerTest, FirstUseFindsTheVibratorThroughThePlayerActivity) {
    // No level is set here, so the desktop bridge reports its own default of 30 and the request
    // goes through an effect object.
    Android::CreateOneShot(25, 64);
    EXPECT_EQ(Described(), (std::vector<std::string>{
                               "class com.royalfeast.engine.GamePlayer",
                               "static com.royalfeast.engine.GamePlayer.currentActivity -> object",
                               "android.app.Activity.getSystemService(\"vibrator\") -> object",
                               "class android.os.Build$VERSION",
                               "static android.os.Build$VERSION.SDK_INT -> 30",
                               "class android.os.VibrationEffect",
                               "static android.os.VibrationEffect.createOneShot(25L, 64) -> object",
                               "android.os.Vibrator.vibrate(object)",
                           }));

    desktop->ClearCalls();
    Android::CreateOneShot(25, 64);
    EXPECT_EQ(Described(), (std::vector<std::string>{
                               "static android.os.VibrationEffect.createOneShot(25L, 64) -> object",
                               "android.os.Vibrator.vibrate(object)",
                           }))
        << "the level, the effect class and the vibrator are kept";
    const std::vector<engine::JavaCall>& calls = desktop->Calls();
    ASSERT_EQ(calls.size(), 2u);
    // Both handles are described as "object" in the text, so the values are compared to show that
    // the vibrator gets the effect just created.
    EXPECT_EQ(calls[1].args, std::vector<engine::JavaValue>{calls[0].result});
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST_F(AndroidVibrationManagerTest, Level26SwitchesFromLegacyCallsToEffects) {
    struct Case {
        std::string what;
        int level;
        std::function<void()> request;
        std::vector<std::string> calls;
    };
    // The same requests run on both sides of the limit. At 25 the amplitudes are dropped while
    // durations, timings and the repeat index still reach the vibrator; -1 as repeat index means
    // no repeat.
    const std::vector<Case> cases = {
        {"one-shot with amplitude",
         26,
         [] { Android::CreateOneShot(100, 128); },
         {"class android.os.VibrationEffect",
          "static android.os.VibrationEffect.createOneShot(100L, 128) -> object",
          "android.os.Vibrator.vibrate(object)"}},
        {"one-shot with amplitude",
         25,
         [] { Android::CreateOneShot(100, 128); },
         {"android.os.Vibrator.vibrate(100L)"}},
        {"one-shot at the default amplitude",
         26,
         [] { Android::CreateOneShot(100); },
         {"class android.os.VibrationEffect", "static android.os.VibrationEffect.DEFAULT_AMPLITUDE -> -1",
          "static android.os.VibrationEffect.createOneShot(100L, -1) -> object",
          "android.os.Vibrator.vibrate(object)"}},
        {"one-shot at the default amplitude",
         25,
         [] { Android::CreateOneShot(100); },
         {"android.os.Vibrator.vibrate(100L)"}},
        {"waveform",
         26,
         [] { Android::CreateWaveform(kTimings, -1); },
         {"class android.os.VibrationEffect",
          "static android.os.VibrationEffect.createWaveform([0L, 50L, 20L, 50L], -1) -> object",
          "android.os.Vibrator.vibrate(object)"}},
        {"waveform",
         25,
         [] { Android::CreateWaveform(kTimings, -1); },
         {"android.os.Vibrator.vibrate([0L, 50L, 20L, 50L], -1)"}},
        {"waveform with amplitudes",
         26,
         [] { Android::CreateWaveform(kTimings, kAmplitudes, 1); },
         {"class android.os.VibrationEffect",
          "static android.os.VibrationEffect.createWaveform([0L, 50L, 20L, 50L], [0, 255, 0, 64], 1) -> "
          "object",
          "android.os.Vibrator.vibrate(object)"}},
        {"waveform with amplitudes",
         25,
         [] { Android::CreateWaveform(kTimings, kAmplitudes, 1); },
         {"android.os.Vibrator.vibrate([0L, 50L, 20L, 50L], 1)"}},
        {"cancel", 30, [] { Android::Cancel(); }, {"android.os.Vibrator.cancel()"}},
    };
    for (const Case& c : cases) {
        engine::ProcessState::Restart();
        // The level has to be set between the restart and the first use, because the manager reads
        // it once and keeps it.
        desktop->SetSdkInt(c.level);
        // This query also triggers the vibrator and level lookups, which ClearCalls then removes
        // from the record. The effect class is looked up later, at the first effect, and therefore
        // still appears in the expected calls.
        EXPECT_EQ(Android::getSDKInt(), c.level);
        desktop->ClearCalls();
        c.request();
        EXPECT_EQ(Described(), c.calls) << c.what << " at level " << c.level;
    }
}

TEST_F(AndroidVibrationManagerTest, QueriesAskThePhoneOnceAndAmplitudeControlNeedsLevel26) {
    struct Case {
        int level;
        bool phoneHasAmplitudeControl;
        bool answer;
        std::size_t asked;
    };
    // In the last row the phone claims amplitude control, yet the answer is false and the phone is
    // not asked: level 25 settles it beforehand.
    const std::vector<Case> cases = {{30, true, true, 1}, {30, false, false, 1}, {25, true, false, 0}};
    for (const Case& c : cases) {
        engine::ProcessState::Restart();
        desktop->ClearCalls();
        desktop->SetSdkInt(c.level);
        desktop->SetHasAmplitudeControl(c.phoneHasAmplitudeControl);

        // Each query is made twice, so a missing cache would show as a second recorded call. That
        // matters for a false answer too, which must not be taken for one not yet known.
        EXPECT_EQ(Android::HasAmplituideControl(), c.answer) << c.level;
        EXPECT_EQ(Android::HasAmplituideControl(), c.answer) << c.level;
        EXPECT_TRUE(Android::HasVibrator());
        EXPECT_TRUE(Android::HasVibrator());
        desktop->SetSdkInt(c.level + 1);
        EXPECT_EQ(Android::getSDKInt(), c.level) << "the level is read once";

        EXPECT_EQ(CountCalls("hasAmplitudeControl"), c.asked) << c.level;
        EXPECT_EQ(CountCalls("hasVibrator"), 1u);
        EXPECT_EQ(CountCalls("SDK_INT"), 1u);
    }
    EXPECT_TRUE(Android::IsSupport());
}

TEST_F(AndroidVibrationManagerTest, EffectsAndTheLevelClassAreReleased) {
    Android::CreateOneShot(25, 64);
    const std::size_t kept = desktop->LiveHandles();
    EXPECT_EQ(kept, 4u) << "player class, activity, vibrator and effect class";
    // Ten more vibrations each create an effect object; if one were kept, the count would rise
    // above four.
    for (int i = 0; i < 5; ++i) {
        Android::CreateOneShot(25, 64);
        Android::CreateWaveform(kTimings, kAmplitudes, -1);
    }
    EXPECT_EQ(desktop->LiveHandles(), kept);
}

TEST_F(AndroidVibrationManagerTest, EveryPlayedVibrationReachesTheRumbleListener) {
    struct Case {
        int level;
        std::function<void()> request;
        std::vector<std::pair<std::int64_t, int>> rumbles;
    };
    // A waveform arrives as a single rumble: its vibrating time, 50 + 50 = 100 ms without the 20
    // ms gap, at its highest amplitude, 255 out of 255 and 64. Where no amplitude was passed to
    // the phone it is -1, and a cancel arrives as {0, 0}.
    const std::vector<Case> cases = {
        {30, [] { Android::CreateOneShot(25, 64); }, {{25, 64}}},
        {30, [] { Android::CreateOneShot(300); }, {{300, -1}}},
        {25, [] { Android::CreateOneShot(100, 128); }, {{100, -1}}},
        {30, [] { Android::CreateWaveform(kTimings, kAmplitudes, -1); }, {{100, 255}}},
        {25, [] { Android::CreateWaveform(kTimings, -1); }, {{100, -1}}},
        {30, [] { Android::Cancel(); }, {{0, 0}}},
    };
    for (const Case& c : cases) {
        engine::ProcessState::Restart();
        desktop->SetSdkInt(c.level);
        std::vector<std::pair<std::int64_t, int>> rumbles;
        desktop->SetVibrationListener(
            [&](std::int64_t ms, int amplitude) { rumbles.emplace_back(ms, amplitude); });
        c.request();
        EXPECT_EQ(rumbles, c.rumbles) << "level " << c.level;
    }
    // The listener captures a vector local to the loop body, so the last one is removed before the
    // test ends.
    desktop->SetVibrationListener({});
}

TEST_F(AndroidVibrationManagerTest, AnUnknownEffectFactoryIsARecordedFailureAndPlaysNothing) {
    const std::array<engine::JavaValue, 1> args{std::int32_t{0}};
    Android::CreateVibrationEffect("createPredefined", args);

    ASSERT_FALSE(desktop->Calls().empty());
    // The failed factory call is the last one recorded, so nothing was called with its empty
    // result.
    EXPECT_EQ(engine::Describe(desktop->Calls().back()),
              "static android.os.VibrationEffect.createPredefined(0) (failed)");
    EXPECT_EQ(CountCalls("vibrate"), 0u);
    EXPECT_EQ(world.log().Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"Java call failed: android.os.VibrationEffect.createPredefined"});
}

// A phone without the engine's player class: every lookup fails.
class AbsentJavaBridge : public engine::JavaBridge {
public:
    engine::JavaClass FindClass(std::string_view) override { return {}; }
    std::optional<std::int32_t> GetStaticInt(engine::JavaClass, std::string_view) override { return {}; }
    engine::JavaObject GetStaticObject(engine::JavaClass, std::string_view) override { return {}; }
    engine::JavaValue CallStatic(engine::JavaClass, std::string_view,
                                 std::span<const engine::JavaValue>) override {
        // Attempts are counted although they yield nothing, which lets the test show that the
        // manager stops at the failed lookups.
        ++calls;
        return {};
    }
    engine::JavaValue Call(engine::JavaObject, std::string_view,
                           std::span<const engine::JavaValue>) override {
        ++calls;
        return {};
    }
    // This bridge hands out empty handles only, so there is nothing to release.
    void Release(engine::JavaClass) override {}
    void Release(engine::JavaObject) override {}

    int calls = 0;
};

TEST_F(AndroidVibrationManagerTest, WithoutAVibratorServiceNothingIsCalledAndQueriesAnswerFalse) {
    auto absent = std::make_unique<AbsentJavaBridge>();
    const AbsentJavaBridge& bridge = *absent;
    // Swapped in before the manager's first use, while nothing is cached, so that the lookups go
    // to the absent bridge. The fixture's bridge is held here meanwhile.
    auto desktopBridge = engine::JavaBridge::SetInstance(std::move(absent));

    Android::CreateOneShot(25, 64);
    Android::CreateOneShot(25);
    Android::CreateWaveform(kTimings, -1);
    Android::Cancel();
    EXPECT_FALSE(Android::HasVibrator());
    EXPECT_FALSE(Android::HasAmplituideControl());
    // A level that cannot be read counts as 0, which is below 26.
    EXPECT_EQ(Android::getSDKInt(), 0);
    // Has to be read before the swap below, which destroys the absent bridge that this reference
    // points into.
    EXPECT_EQ(bridge.calls, 0);

    engine::JavaBridge::SetInstance(std::move(desktopBridge));
}

} // namespace
} // namespace Toolkit::Vibration
