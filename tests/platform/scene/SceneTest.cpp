/*
 * Checks that each scene has its own clock and that Time reads the clock of whichever scene is
 * current. Creating a scene makes it current, and destroying it gives the place back; a frame or a
 * CurrentScope changes it for a while. Without a scene, Time falls back to fixed values.
 */
#include "platform/scene/Scene.h"

#include "platform/core/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Scene, OwnsItsClockAndANewSceneLeavesItAlone) {
    test::TestWorld world;
    world.Frames(3);
    Time::SetTimeScale(0.5f);
    {
        Scene other;
        EXPECT_EQ(Scene::Current(), &other) << "the newest scene is current";
        EXPECT_EQ(Time::FrameCount(), 0) << "and its clock starts at zero";
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        // Advances the inner scene's clock alone; the outer one must still read 3 after the block.
        other.Frame(test::TestWorld::kFrame);
        EXPECT_EQ(other.GetClock().frameCount, 1);
    }
    EXPECT_EQ(Scene::Current(), &world.scene());
    EXPECT_EQ(world.scene().GetClock().frameCount, 3);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_EQ(Time::TimeScale(), 0.5f);
}

TEST(Scene, AFrameAndAScopeMakeTheirSceneCurrentAndGiveItBack) {
    test::TestWorld world;
    // Created second, so it is current, and the world's frame has to switch scenes and switch
    // back.
    Scene other;
    ASSERT_EQ(Scene::Current(), &other);
    world.Frame();
    EXPECT_EQ(Scene::Current(), &other) << "the frame gave the current scene back";
    EXPECT_EQ(world.scene().GetClock().frameCount, 1);
    EXPECT_EQ(other.GetClock().frameCount, 0);
    {
        const Scene::CurrentScope current(world.scene());
        EXPECT_EQ(Scene::Current(), &world.scene());
        EXPECT_EQ(Time::FrameCount(), 1);
    }
    EXPECT_EQ(Scene::Current(), &other);
}

TEST(Scene, TimeReadsZeroWithNoScene) {
    // Depends on earlier tests in the process having destroyed their scenes.
    ASSERT_EQ(Scene::Current(), nullptr);
    EXPECT_EQ(Time::Now(), 0.0f);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    Time::SetTimeScale(3); // nothing to set
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}
