/*
 * Drives an FpsCounter frame by frame and reads what it writes into a text element on the same
 * object. Each rig is set up before its first frame, because the counter's starting visibility
 * shows only once a frame has run. The tests cover the number shown after an interval of real
 * time, and the hiding and showing of the counter's object.
 */
#include "toolkit/core/FpsCounter.h"

#include "platform/core/Time.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestWorld.h"
#include "toolkit/UI/TextWrapper.h"

#include <gtest/gtest.h>

namespace Toolkit {
namespace {

// A counter writing to a text element of its own object.
struct FpsRig {
    FpsRig(test::TestWorld& world, bool startVisible) {
        engine::SceneObject& object = world.Create("Fps");
        text = object.AddComponent<engine::UiText>();
        const engine::Ref<UI::TextWrapper> wrapper = object.AddComponent<UI::TextWrapper>();
        counter = object.AddComponent<FpsCounter>();
        counter->targetText = wrapper;
        counter->startVisible = startVisible;
    }
    engine::Ref<engine::UiText> text;
    engine::Ref<FpsCounter> counter;
};

TEST(FpsCounter, ShowsTheFramesOfEachIntervalOfRealTimeAsAWholeNumber) {
    const struct {
        float frame;       // s of real time per frame
        float refreshRate; // s
        // The count is brought to a full second: at 1/30 s per frame about 15 frames fall into an
        // interval of 0.5 s, yet 30 is shown.
        const char* shown;
    } cases[] = {{1.0f / 60, 1, "60"}, {0.1f, 1, "10"}, {1.0f / 30, 0.5f, "30"}, {0.04f, 1, "25"}};
    for (const auto& c : cases) {
        test::TestWorld world;
        FpsRig rig(world, true);
        rig.counter->refreshRate = c.refreshRate;
        engine::Time::SetTimeScale(0.25f); // the game's time scale plays no part
        // Emptied so that the loop below can take the first non-empty text as the end of the first
        // interval.
        rig.text->text = "";
        world.Frame(c.frame);
        // The limit of 5 s of real time ends the loop if the counter writes nothing, so the test
        // fails instead of hanging.
        while (rig.text->text.empty() && engine::Time::UnscaledNow() < 5)
            world.Frame(c.frame);
        EXPECT_EQ(rig.text->text, c.shown) << c.frame;
        EXPECT_EQ(rig.counter->lastFpsValueStr, c.shown);
        EXPECT_GE(engine::Time::UnscaledNow(), c.refreshRate) << "not before the interval has passed";
        EXPECT_EQ(rig.counter->frameCount, 0) << "a new interval starts";
    }
}

TEST(FpsCounter, StartsHiddenUnlessAskedAndTogglesItsOwnObject) {
    test::TestWorld world;
    FpsRig hidden(world, false);
    world.Frame();
    EXPECT_FALSE(hidden.counter->GetSceneObject().activeSelf());
    world.Frames(120);
    // The 120 frames would be enough for a visible counter to write, as the 61 frames further down
    // do.
    EXPECT_EQ(hidden.text->text, "") << "a hidden counter counts nothing";

    hidden.counter->ToggleVisibility();
    EXPECT_TRUE(hidden.counter->GetSceneObject().activeSelf());
    world.Frames(61);
    EXPECT_EQ(hidden.text->text, "60");
    hidden.counter->ToggleVisibility();
    EXPECT_FALSE(hidden.counter->GetSceneObject().activeSelf());
}

} // namespace
} // namespace Toolkit
