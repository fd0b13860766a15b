/*
 * Runs two complete games in one process and checks at each stage that neither touches the other.
 * First one plays while the other stands still, then both advance frame by frame in turn, and
 * finally one is destroyed while the other plays on. The ownership check is repeated after
 * building, during shared play and after the destruction. Calls that take no scene, such as the
 * clock and the main camera, answer for the current scene, so they are wrapped in a scope that
 * names the scene meant.
 */
#include "game/flow/CoreController.h"
#include "platform/audio/AudioWorld.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputWorld.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Scene.h"
#include "platform/services/Storage.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiWorld.h"
#include "tests/scenario/ScenarioSteps.h"
#include "tests/support/Scenario.h"
#include "toolkit/Pooling/PoolsManager.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// An empty list passes, so callers that need something in it must check that separately. Liveness
// is tested first because a dead reference must not be followed.
template <class T>
bool AllIn(const std::vector<engine::Ref<T>>& items, const engine::Scene& scene) {
    for (const engine::Ref<T>& item : items)
        if (!item.alive() || item->GetSceneObject().GetScene() != &scene) return false;
    return true;
}

// What one scene's systems hold, each checked to belong to that scene alone.
void ExpectOwnWorlds(engine::Scene& scene, const char* which) {
    engine::RenderWorld& render = engine::RenderWorld::Of(scene);
    EXPECT_GT(render.Meshes().Size(), 0u) << which;
    EXPECT_TRUE(AllIn(render.Meshes().Items(), scene)) << which;
    EXPECT_TRUE(AllIn(engine::UiWorld::Of(scene).Canvases(), scene)) << which;
    EXPECT_FALSE(engine::UiWorld::Of(scene).Canvases().empty()) << which;
    // Camera::Main and PoolsManager::Instance take no scene, so the one under test has to be
    // current for the rest of this function.
    const engine::Scene::CurrentScope current(scene);
    // A failed ASSERT leaves only this helper; the test that called it carries on.
    ASSERT_TRUE(engine::Camera::Main().alive()) << which;
    EXPECT_EQ(engine::Camera::Main()->GetSceneObject().GetScene(), &scene) << which;
    ASSERT_TRUE(Toolkit::Pooling::PoolsManager::Instance().alive()) << which;
    EXPECT_EQ(Toolkit::Pooling::PoolsManager::Instance()->GetSceneObject().GetScene(), &scene) << which;
}

} // namespace

// Two games in one process, built from the real content: each has its own clock, physics, navigation,
// render lists, UI, audio, input and single instances, and what one does the other never sees.
TEST(TwoScenes, PlaySideBySideWithoutSeeingEachOther) {
    test::Scenario a;
    // Optional, so that b can be destroyed in the middle of the test while a lives on.
    std::optional<test::Scenario> b;
    b.emplace();
    engine::Scene& sceneA = a.world().scene();
    engine::Scene& sceneB = b->world().scene();
    ExpectOwnWorlds(sceneA, "a");
    ExpectOwnWorlds(sceneB, "b");
    EXPECT_NE(&engine::AudioWorld::Of(sceneA), &engine::AudioWorld::Of(sceneB));

    // a plays a level of its own with its finger down while b waits on its menu.
    const std::int64_t menuFrame = sceneB.GetClock().frameCount;
    // Taken before a starts, as the marks that b's worlds must still match after a has built and
    // played a level.
    const std::size_t menuBodies = engine::PhysicsWorld::Of(sceneB).BodyCount();
    const std::size_t menuSurfaces = engine::NavWorld::Of(sceneB).SurfaceCount();
    const std::size_t menuMeshes = engine::RenderWorld::Of(sceneB).Meshes().Size();
    steps::StartWithStillAIs(a);
    Character& runnerA = steps::PlayerRunner(a);
    const engine::Vec3 startA = steps::BodyPosition(runnerA);
    steps::Drag(a, {1, 0});
    a.RunFor(1.0f);
    EXPECT_EQ(engine::InputWorld::Of(sceneA).frame.TouchCount(), 1u);
    EXPECT_EQ(engine::InputWorld::Of(sceneB).frame.TouchCount(), 0u) << "a's finger is not b's";
    EXPECT_GT(steps::BodyPosition(runnerA).x - startA.x, 1.0f) << "a's runner follows a's finger";
    EXPECT_EQ(sceneB.GetClock().frameCount, menuFrame) << "b's clock stands while a plays";
    // Both games were built the same way, so b's count on the menu also serves as a's starting
    // point. One second of play is 60 frames, which leaves some margin over 50.
    EXPECT_GT(sceneA.GetClock().frameCount, menuFrame + 50);
    EXPECT_GT(engine::PhysicsWorld::Of(sceneA).BodyCount(), 0u);
    EXPECT_EQ(engine::PhysicsWorld::Of(sceneB).BodyCount(), menuBodies);
    EXPECT_GT(engine::NavWorld::Of(sceneA).SurfaceCount(), 0u);
    EXPECT_EQ(engine::NavWorld::Of(sceneB).SurfaceCount(), menuSurfaces);
    EXPECT_EQ(engine::RenderWorld::Of(sceneB).Meshes().Size(), menuMeshes);

    // Now both play, frame by frame in turn; only a's finger is down.
    b->Warmup(0, "Meadow");
    b->Go();
    {
        // Makes b current for the helper, so that anything it looks up through the current scene
        // comes from b.
        const engine::Scene::CurrentScope current(sceneB);
        steps::HoldTheAIsStill(*b);
    }
    Character& runnerB = steps::PlayerRunner(*b);
    const engine::Vec3 startB = steps::BodyPosition(runnerB);
    const engine::Vec3 fromA = steps::BodyPosition(runnerA);
    // The lambda keeps the scope as short as the reading itself, so a is no longer forced to be
    // current when the loop starts.
    const float timeA = [&] {
        const engine::Scene::CurrentScope current(sceneA);
        return engine::Time::Now();
    }();
    // The process runs 120 frames here, 60 for each game. A shared clock would advance by 2
    // seconds, while a's own must advance by 1.
    for (int i = 0; i < 60; ++i) {
        a.Frames(1);
        b->Frames(1);
    }
    // The finger put down in the first part was never lifted, so a's runner keeps going.
    EXPECT_GT(steps::BodyPosition(runnerA).x - fromA.x, 1.0f);
    EXPECT_LT(steps::HorizontalDistance(steps::BodyPosition(runnerB), startB), 0.05f)
        << "b's runner has no finger on it";
    {
        const engine::Scene::CurrentScope current(sceneA);
        EXPECT_NEAR(engine::Time::Now() - timeA, 1.0f, 1e-3f) << "a's clock counts a's frames only";
    }
    EXPECT_EQ(runnerA.GetSceneObject().GetScene(), &sceneA);
    EXPECT_EQ(runnerB.GetSceneObject().GetScene(), &sceneB);
    ExpectOwnWorlds(sceneA, "a while both play");
    ExpectOwnWorlds(sceneB, "b while both play");

    // b goes; a plays on with everything of its own.
    b.reset();
    // The data directory is set by a static call and not per scene, so it is pointed at a's own
    // folder before a runs on alone.
    engine::Storage::SetDataDir(a.dataFolder().path().string());
    a.Frames(30);
    ExpectOwnWorlds(sceneA, "a after b went");
    // Measured from the start of the shared frames: more than 1 unit was covered in those 60, and
    // the 30 since must carry the runner past 1.5.
    EXPECT_GT(steps::BodyPosition(runnerA).x - fromA.x, 1.5f);
}
