/*
 * Runs a gauge frame by frame and compares its level and value, and the image fill and bar anchor
 * it drives, with values worked out by hand. SetTargetValue sets a goal that the gauge approaches
 * at a speed depending on direction and level change, while SetRawValue and QuickResetToLevel take
 * effect without a frame. The fixture wires up both outputs; the level tests use a bare gauge and
 * look at its numbers alone.
 */
#include "toolkit/UI/UIIncrementableGauge.h"

#include "platform/core/Format.h"
#include "platform/core/Time.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using Toolkit::UI::UIIncrementableGauge;

namespace {

constexpr float kFrame = 0.25f; // with the speeds below, every shown value is exact in binary

// Fills at 0.5 per second when rising, 1 when falling and 2 during a smooth change of level, so that
// the three speeds tell apart.
Ref<UIIncrementableGauge> MakeGauge(SceneObject& o) {
    const Ref<UIIncrementableGauge> gauge = o.AddComponent<UIIncrementableGauge>();
    gauge->incSpeed = 0.5f;
    gauge->decSpeed = 1;
    gauge->levelincSpeed = 2;
    return gauge;
}

// The level and the value shown after each of `frames` frames, as "level:value".
std::vector<std::string> Watch(test::TestWorld& world, const UIIncrementableGauge& gauge, int frames) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
        world.Frame(kFrame);
        seen.push_back(Format("{0}:{1:F3}", gauge.currentLevel, gauge.CurrentValue));
    }
    return seen;
}

// The gauge drives an image's fill and the x of a bar's maximum anchor.
class Gauge : public ::testing::Test {
protected:
    Gauge() {
        SceneObject& o = world.Create("Gauge");
        // The object stays off until the gauge has its bar, image and axis, so that its first
        // display on activation already reaches them.
        o.SetActive(false);
        bar = o.AddComponent<UiRect>();
        // Neither part is 0, so a test can tell that x was overwritten by the empty gauge and that
        // y was left alone.
        bar->anchorMax = {0.7f, 0.3f};
        image = o.AddComponent<UiImage>();
        gauge = MakeGauge(o);
        gauge->gaugeRect = bar;
        gauge->gaugeImage = image;
        gauge->x = true;
        gauge->imageMaxFillRatio = 0.8f;
        o.SetActive(true);
    }

    test::TestWorld world;
    Ref<UiRect> bar;
    Ref<UiImage> image;
    Ref<UIIncrementableGauge> gauge;
};

TEST_F(Gauge, StartsEmptyAndShowsItsFillOnTheChosenAxisAndOnTheImageScaledByTheRatio) {
    EXPECT_EQ(gauge->currentLevel, 0);
    EXPECT_FLOAT_EQ(gauge->CurrentValue, 0);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0);
    EXPECT_EQ(bar->anchorMax, Vec2(0, 0.3f)) << "only x is driven";
    // The ratio of 0.8 applies to the image alone: a value of 0.5 gives a fill of 0.4 but an
    // anchor of 0.5.
    gauge->SetRawValue(0.5f);
    EXPECT_EQ(bar->anchorMax, Vec2(0.5f, 0.3f));
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.4f);
}

TEST_F(Gauge, RisesAtItsIncreaseSpeedFallsAtItsDecreaseSpeedAndStopsOnTheTarget) {
    // A frame adds 0.5 * 0.25 = 0.125 on the way up and takes 1 * 0.25 = 0.25 on the way down. The
    // extra frame in each list shows that the value rests on its target.
    gauge->SetTargetValue(0.5f, 0);
    EXPECT_EQ(Watch(world, *gauge, 5),
              std::vector<std::string>({"0:0.125", "0:0.250", "0:0.375", "0:0.500", "0:0.500"}));
    gauge->SetTargetValue(0, 0);
    EXPECT_EQ(Watch(world, *gauge, 3), std::vector<std::string>({"0:0.250", "0:0.000", "0:0.000"}));
}

TEST_F(Gauge, ATargetAboveFullIsTakenAsFull) {
    gauge->SetTargetValue(1.7f, 0);
    EXPECT_FLOAT_EQ(gauge->targetValue, 1);
    // A full rise at 0.5 per second takes 2 s, so 3 s leave time for an overshoot to show.
    world.RunFor(3, kFrame);
    EXPECT_FLOAT_EQ(gauge->CurrentValue, 1);
}

TEST_F(Gauge, AQuickResetStoresTheValueAsGivenAndShowsItClamped) {
    // Unlike SetTargetValue, this does not limit the stored value. The limit is applied for
    // display: 1.7 counts as 1, giving a fill of 1 * 0.8 and an anchor of 1.
    gauge->QuickResetToLevel(3, 1.7f);
    EXPECT_EQ(gauge->currentLevel, 3);
    EXPECT_EQ(gauge->targetLevel, 3);
    EXPECT_FLOAT_EQ(gauge->targetValue, 1.7f);
    EXPECT_FLOAT_EQ(gauge->CurrentValue, 1.7f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.8f);
    EXPECT_FLOAT_EQ(bar->anchorMax.x, 1);
}

TEST_F(Gauge, StandsStillWhileGameTimeIsStopped) {
    gauge->SetTargetValue(1, 0);
    Time::SetTimeScale(0);
    world.Frames(10, kFrame);
    EXPECT_FLOAT_EQ(gauge->CurrentValue, 0);
}

TEST_F(Gauge, TheColourGoesToTheImage) {
    gauge->SetColor({0.2f, 0.4f, 0.6f, 1});
    EXPECT_EQ(image->colour, Colour(0.2f, 0.4f, 0.6f, 1));
}

struct LevelCase {
    const char* name;
    bool smooth;
    int startLevel;
    float startValue;
    float target;
    int targetLevel;
    std::vector<std::string> frames;
};

TEST(GaugeLevels, StepOneLevelPerFrameOrRunTheFillAcrossEveryLevelWhenSmooth) {
    // A smooth level change moves 2 * 0.25 = 0.5 per frame. Going up, 0.75 plus 0.5 passes full,
    // and the gauge enters level 1 at 0, dropping the excess; going down it enters the lower level
    // at 1. Once in the target level the normal speeds apply, so the last stretch up goes by 0.125
    // and the last one down by 0.25. Without smoothing the value takes the target at once and the
    // level moves by one per frame.
    const std::vector<LevelCase> cases = {
        {"up at once", false, 0, 0.5f, 0.2f, 2, {"1:0.200", "2:0.200", "2:0.200"}},
        {"up smoothly",
         true,
         0,
         0.25f,
         0.25f,
         2,
         {"0:0.750", "1:0.000", "1:0.500", "2:0.000", "2:0.125", "2:0.250", "2:0.250"}},
        {"down at once", false, 2, 0.5f, 0.75f, 1, {"1:0.750", "1:0.750"}},
        {"down smoothly", true, 2, 0.75f, 0.75f, 1, {"2:0.250", "1:1.000", "1:0.750", "1:0.750"}},
    };
    for (const LevelCase& c : cases) {
        test::TestWorld world;
        const Ref<UIIncrementableGauge> gauge = MakeGauge(world.Create("Gauge"));
        gauge->smoothLevelUp = c.smooth;
        gauge->smoothLevelDown = c.smooth;
        gauge->QuickResetToLevel(c.startLevel, c.startValue);
        gauge->SetTargetValue(c.target, c.targetLevel);
        // The length of the expected list decides how many frames run, so its repeated last entry
        // is what checks that the gauge has come to rest.
        EXPECT_EQ(Watch(world, *gauge, static_cast<int>(c.frames.size())), c.frames) << c.name;
    }
}

} // namespace
