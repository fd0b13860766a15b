/*
 * Drives a counter through simulated 0.25 s frames and compares the numbers it shows, the label it
 * writes and the animator triggers it sets. SetTargetValue begins a delayed count that advances as
 * frames run, whereas Init and SetCurrentValue reach the label without a frame. Watch runs the
 * frames itself, so successive calls continue on one timeline. The localisation function is static
 * and shared by all counters, which is why the fixture saves and restores it.
 */
#include "toolkit/UI/UIIncrementableCounter.h"

#include "platform/anim/AnimationDriver.h"
#include "platform/core/Time.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestWorld.h"
#include "toolkit/UI/TextWrapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;
using Toolkit::UI::TextWrapper;
using Toolkit::UI::UIIncrementableCounter;

namespace {

constexpr float kFrame = 0.25f;

// A counter writing to a label through a text wrapper, with an animator that declares both triggers.
class Counter : public ::testing::Test {
protected:
    Counter() {
        SceneObject& o = world.Create("Counter");
        label = world.Create("Label", &o.Node()).AddComponent<UiText>();
        animator = o.AddComponent<AnimationDriver>();
        animator->AddParameter("Increment", AnimParameterType::Trigger);
        animator->AddParameter("Decrement", AnimParameterType::Trigger);
        counter = o.AddComponent<UIIncrementableCounter>();
        counter->text = o.AddComponent<TextWrapper>();
        counter->animator = animator;
        counter->delay = 0.5f;
        counter->incDuration = 1;
    }
    // Without this, the function installed by one test would still be in place for the test that
    // expects no localisation service.
    ~Counter() override { UIIncrementableCounter::localize = savedLocalize; }

    // The value shown after each of `frames` frames.
    std::vector<std::int64_t> Watch(int frames) {
        std::vector<std::int64_t> seen;
        for (int i = 0; i < frames; ++i) {
            world.Frame(kFrame);
            seen.push_back(counter->currentValue());
        }
        return seen;
    }
    int Fired(const char* trigger) const { return animator->TriggerCount(trigger); }

    // Initialised before the constructor body and any test body run, so it holds the function as
    // it was before a test could replace it.
    const std::function<std::string(const std::string&)> savedLocalize = UIIncrementableCounter::localize;
    test::TestWorld world;
    Ref<UiText> label;
    Ref<AnimationDriver> animator;
    Ref<UIIncrementableCounter> counter;
};

TEST_F(Counter, WaitsItsDelayThenCountsLinearlyOverItsDuration) {
    counter->SetTargetValue(100);
    EXPECT_TRUE(animator->IsTriggerSet("Increment"));
    // Frames end 0.25 s apart after the change: 0 until 0.5 s, 50 at 1.0 s, 100 from 1.5 s on.
    EXPECT_THAT(Watch(7), ElementsAre(0, 0, 25, 50, 75, 100, 100));
    EXPECT_EQ(label->text, "100");
    EXPECT_EQ(Fired("Increment"), 1);
    EXPECT_EQ(Fired("Decrement"), 0);
}

TEST_F(Counter, CountsOnTheRealClockWhileGameTimeIsStopped) {
    Time::SetTimeScale(0);
    counter->SetTargetValue(-99);
    // At a quarter of the duration the exact value is -24.75, shown as -24; at half it is -49.5,
    // shown as -49.
    EXPECT_THAT(Watch(7), ElementsAre(0, 0, -24, -49, -74, -99, -99)) << "truncated towards zero";
    EXPECT_EQ(Fired("Decrement"), 1);
}

TEST_F(Counter, ADecreaseResetsThePendingIncreaseAndSetsDecrement) {
    counter->SetTargetValue(10);
    // The direction is judged against the previous target, not the number shown: that is still 0,
    // yet going from 10 to 4 counts as a decrease.
    counter->SetTargetValue(4);
    EXPECT_FALSE(animator->IsTriggerSet("Increment"));
    EXPECT_TRUE(animator->IsTriggerSet("Decrement"));
}

TEST_F(Counter, TheSameTargetAgainChangesNothingEvenWhileCounting) {
    counter->SetTargetValue(100);
    // These 0.75 s bring the count to 25. A restart by the second call would wait out the 0.5 s
    // delay again instead of showing 50 on the next frame.
    world.Frames(3, kFrame);
    counter->SetTargetValue(100);
    EXPECT_THAT(Watch(3), ElementsAre(50, 75, 100)) << "the count keeps its start time";
    EXPECT_EQ(Fired("Increment"), 1);
}

TEST_F(Counter, WithoutDurationItJumpsToTheTargetOnceTheDelayHasPassed) {
    counter->incDuration = 0;
    counter->SetTargetValue(8);
    // The target appears at exactly 0.5 s, the moment at which a count with a duration still shows
    // its start value.
    EXPECT_THAT(Watch(3), ElementsAre(0, 8, 8));
}

TEST_F(Counter, InitShowsAValueAtOnceAndEndsACount) {
    counter->SetTargetValue(100);
    world.Frames(3, kFrame);
    counter->Init(7);
    EXPECT_EQ(counter->currentValue(), 7);
    EXPECT_EQ(label->text, "7");
    EXPECT_THAT(Watch(4), ElementsAre(7, 7, 7, 7));
    EXPECT_EQ(Fired("Increment"), 1) << "Init sets no trigger";
}

TEST_F(Counter, AnAnimatorSwitchedOffGetsNoTrigger) {
    animator->GetSceneObject().SetActive(false);
    counter->SetTargetValue(5);
    EXPECT_FALSE(animator->IsTriggerSet("Increment"));
    EXPECT_THAT(world.log().Lines(), ::testing::IsEmpty());
}

struct FormatCase {
    // When localized is set this is a key: localize turns it into the format that the number is
    // then put into.
    const char* strFormat;
    bool localized;
    std::int64_t value;
    const char* shown;
};

TEST_F(Counter, TheNumberIsWrittenThroughItsFormatOrItsLocalisedFormat) {
    UIIncrementableCounter::localize = [](const std::string& key) {
        return key == "SCORE" ? std::string("Score: {0}") : "#" + key + "#";
    };
    // The second value is beyond the integers a double can hold exactly, so a detour through
    // floating point would alter its last digit. In the last case the unknown key becomes
    // "#x{0}#", and the number still goes into its placeholder.
    const std::vector<FormatCase> cases = {
        {"", false, -2, "-2"},
        {"", false, 9000000000000000001, "9000000000000000001"},
        {"+{0}", false, 3, "+3"},
        {"{0:N0} pts", false, 1234567, "1,234,567 pts"},
        {"SCORE", true, 12, "Score: 12"},
        {"x{0}", true, 1, "#x1#"},
    };
    for (const FormatCase& c : cases) {
        counter->strFormat = c.strFormat;
        counter->localized = c.localized;
        counter->SetCurrentValue(c.value);
        EXPECT_EQ(label->text, c.shown) << c.strFormat;
    }
}

TEST_F(Counter, ALocalisedFormatWithoutALocalisationServiceShowsTheMissingLocaleText) {
    counter->strFormat = "SCORE";
    counter->localized = true;
    counter->SetCurrentValue(3);
    EXPECT_EQ(label->text, "#####");
}

TEST(CounterWithoutText, CountsWithNothingToWriteTo) {
    test::TestWorld world;
    const Ref<UIIncrementableCounter> counter = world.CreateWith<UIIncrementableCounter>("Counter");
    // Delay and duration keep their defaults here, with which the target is reached within the 0.5
    // s that follow.
    counter->SetTargetValue(3);
    world.Frames(2, kFrame);
    EXPECT_EQ(counter->currentValue(), 3);
}

} // namespace
