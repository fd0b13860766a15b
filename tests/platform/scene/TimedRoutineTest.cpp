/*
 * Pins down at which point of a frame a waiting routine resumes and what ends it early. A routine
 * runs inside StartRoutine up to its first co_await. After that, timed and next-frame waits resume
 * between Update and LateUpdate, and end-of-frame waits resume after LateUpdate. Runner writes its
 * callbacks and resumptions to one shared journal, so the exact order of entries is the evidence.
 * Tests clear the journal between phases, while the frame count in the entries keeps running for
 * the life of the TestWorld.
 */
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using test::Journal;
using ::testing::ElementsAre;

namespace {

// Runs scripted routines and notes each resumption in the journal.
class Runner : public Component {
    RF_OBJECT(Runner)
public:
    TimedRoutine WaitThenNote(std::string tag, float seconds) {
        Journal().push_back(tag + ":begin");
        co_await WaitSeconds{seconds};
        // The frame number is read after the wait, so the entry tells in which frame the routine
        // resumed, not when it began.
        Journal().push_back(tag + ":after " + std::to_string(Time::FrameCount()));
    }
    TimedRoutine EndOfFrameTwice(std::string tag) {
        co_await EndOfFrame{};
        Journal().push_back(tag + ":end1");
        co_await EndOfFrame{};
        Journal().push_back(tag + ":end2");
    }
    TimedRoutine NextFrameLoop(std::string tag) {
        // Has no exit of its own; it ends only from outside, by its handle or with its owner.
        for (;;) {
            co_await NextFrame{};
            Journal().push_back(tag + ":next " + std::to_string(Time::FrameCount()));
        }
    }
    TimedRoutine DeactivateSelf() {
        co_await NextFrame{};
        // Deactivation does not unwind the running routine: it goes on to its next co_await and is
        // never resumed from there.
        GetSceneObject().SetActive(false);
        Journal().push_back("still running after deactivation");
        co_await NextFrame{};
        Journal().push_back("must not resume");
    }
    TimedRoutine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    void Update() override { Journal().push_back("Update " + std::to_string(Time::FrameCount())); }
    void LateUpdate() override { Journal().push_back("LateUpdate"); }
};
RF_OBJECT_IMPL(Runner)

} // namespace

TEST(TimedRoutine, RunsAtOnceUntilItsFirstWaitAndResumesAfterUpdateOnceTheTimeHasCome) {
    test::TestWorld world;
    const Ref<Runner> r = world.CreateWith<Runner>("R");
    r->StartRoutine(r->WaitThenNote("w", 0.05f));
    EXPECT_THAT(Journal(), ElementsAre("w:begin"));
    Journal().clear();
    world.Frames(4, 0.02f); // times 0.02, 0.04, 0.06, 0.08
    // The wait starts at time 0 and is due at 0.05. Frame 2 is at 0.04, too early, and frame 3 at
    // 0.06 is the first to reach it.
    EXPECT_THAT(Journal(), ElementsAre("Update 1", "LateUpdate", "Update 2", "LateUpdate", "Update 3",
                                       "w:after 3", "LateUpdate", "Update 4", "LateUpdate"));
}

TEST(TimedRoutine, EndOfFrameWaitsResumeAfterLateUpdateInStartOrder) {
    test::TestWorld world;
    const Ref<Runner> r = world.CreateWith<Runner>("R");
    r->StartRoutine(r->EndOfFrameTwice("a"));
    r->StartRoutine(r->EndOfFrameTwice("b"));
    world.Frame();
    world.Frame();
    EXPECT_THAT(Journal(), ElementsAre("Update 1", "LateUpdate", "a:end1", "b:end1", "Update 2", "LateUpdate",
                                       "a:end2", "b:end2"));
}

TEST(TimedRoutine, ZeroSecondsAndNextFrameResumeInTheFollowingFrame) {
    test::TestWorld world;
    const Ref<Runner> r = world.CreateWith<Runner>("R");
    // Moves the frame count to 1, so both routines start between frames and the entries marked 2
    // prove that neither waits a frame too many.
    world.Frame();
    Journal().clear();
    r->StartRoutine(r->WaitThenNote("z", 0));
    r->StartRoutine(r->NextFrameLoop("n"));
    world.Frame();
    EXPECT_THAT(Journal(), ElementsAre("z:begin", "Update 2", "z:after 2", "n:next 2", "LateUpdate"));
}

TEST(TimedRoutine, StoppingByHandleAndByDeactivationEndsItForGood) {
    test::TestWorld world;
    const Ref<Runner> r = world.CreateWith<Runner>("R");
    const RoutineHandle loop = r->StartRoutine(r->NextFrameLoop("n"));
    world.Frame();
    r->StopRoutine(loop);
    r->StartRoutine(r->DeactivateSelf());
    Journal().clear();
    world.Frames(3);
    // Three frames run, numbered 2 to 4. The routine deactivates the object after Update 2, so
    // even that frame's LateUpdate is missing, and frames 3 and 4 leave nothing.
    EXPECT_THAT(Journal(), ElementsAre("Update 2", "still running after deactivation"));
    r->GetSceneObject().SetActive(true);
    Journal().clear();
    world.Frame();
    EXPECT_THAT(Journal(), ElementsAre("Update 5", "LateUpdate"))
        << "re-activation does not restart routines";
}

TEST(TimedRoutine, DestroyingTheOwnerWhileARoutineWaitsStopsIt) {
    test::TestWorld world;
    const Ref<Runner> r = world.CreateWith<Runner>("R");
    r->StartRoutine(r->WaitThenNote("w", 0.1f));
    Scene::Destroy(r->GetSceneObject());
    world.Frames(20);
    // Destroy takes effect late: the object still gets frame 1 in full and then disappears. The
    // wait of 0.1 seconds had not ended by then, so there is no "w:after" entry.
    EXPECT_THAT(Journal(), ElementsAre("w:begin", "Update 1", "LateUpdate"));
}

TEST(TimedRoutine, AnInactiveObjectCannotStartOneAndAThrowingOneIsLogged) {
    test::TestWorld world;
    const Ref<Runner> r = world.CreateWith<Runner>("R");
    r->StartRoutine(r->Throws());
    world.Frame();
    r->GetSceneObject().SetActive(false);
    EXPECT_FALSE(r->StartRoutine(r->NextFrameLoop("n")));
    // Stops the test here if a line is missing, since the checks below index into the list. The
    // exception comes first because it was logged during the frame, before the refused start.
    ASSERT_EQ(world.log().Lines().size(), 2u);
    EXPECT_EQ(world.log().Lines()[0], (LogLine{LogLevel::Exception, "boom", "R"}));
    EXPECT_EQ(
        world.log().Lines()[1],
        (LogLine{LogLevel::Error, "Routine could not be started because the object R is inactive", "R"}));
}
