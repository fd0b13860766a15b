/*
 * Checks how an effect template turns into a playing instance and how that instance ends.
 * PlayInstance takes a copy from the pool, or clones the template when it carries no PooledObject,
 * then parents it, places it on the spawner and starts its particles, its animator and, if one is
 * named, a camera trigger. DelayedDestroy later returns the copy to the pool or destroys it. Tests
 * with pooled templates call AddPoolsManager first. The last test checks the camera frustum
 * arithmetic on its own.
 */
#include "toolkit/Effects/FX.h"

#include "platform/anim/AnimationDriver.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "tests/support/MathAssertions.h"
#include "tests/support/TestWorld.h"
#include "toolkit/Effects/CameraUtils.h"
#include "toolkit/Effects/DelayedDestroy.h"
#include "toolkit/Effects/FXCamAnimator.h"
#include "toolkit/Pooling/PooledObject.h"
#include "toolkit/Pooling/PoolsManager.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;
using Toolkit::DelayedDestroy;
using Toolkit::FX;
using Toolkit::Pooling::PooledObject;
using Toolkit::Pooling::PoolsManager;

namespace {

// Neither the origin nor the template's (7, 7, 7), so a wrong or skipped placement cannot pass by
// chance.
const Vec3 kSpawnerPosition{3, 1, -2};
const Quat kSpawnerRotation = Quat::Euler(0, 90, 0);

// An effect template outside the world: an FX with an animator and two particle systems, a
// DelayedDestroy and, when pooled, a PooledObject. Its own placement is off the origin so that a
// test sees whether the instance was placed.
struct EffectTemplate {
    std::unique_ptr<SceneObject> root = std::make_unique<SceneObject>("Puff");
    Ref<FX> fx;
    Ref<DelayedDestroy> lifetime;

    EffectTemplate(bool pooled, float delay) {
        root->Node().SetLocalPosition({7, 7, 7});
        if (pooled) root->AddComponent<PooledObject>();
        fx = root->AddComponent<FX>();
        const Ref<AnimationDriver> animator = root->AddComponent<AnimationDriver>();
        animator->AddParameter("Play", AnimParameterType::Trigger);
        fx->animator = animator;
        fx->particles = root->AddComponent<ParticleSystem>();
        auto sparks = std::make_unique<SceneObject>("Sparks");
        fx->particlesArray.push_back(sparks->AddComponent<ParticleSystem>());
        // The particle system was referenced before its object moves under the root; only
        // ownership changes hands, so the reference stays good.
        root->AdoptDetached(std::move(sparks));
        // Off, so that a playing system proves that PlayInstance started it and not its own
        // wake-up.
        for (const Ref<ParticleSystem>& p : {fx->particles, fx->particlesArray[0]})
            p->playOnAwake = false;
        lifetime = root->AddComponent<DelayedDestroy>();
        lifetime->delay = delay;
    }
};

class Effects : public ::testing::Test {
protected:
    // The scene's pool manager, wired before its creation hook as the editor does.
    void AddPoolsManager() {
        SceneObject& o = world.Create("Pools");
        o.SetActive(false);
        o.AddComponent<PoolsManager>()->poolsContainer = parked;
        o.SetActive(true);
    }
    // Makes a new object on each call, so a test that compares parents must keep the reference it
    // got.
    SceneObject& Spawner() {
        SceneObject& spawner = world.Create("Spawner");
        spawner.Node().SetPositionAndRotation(kSpawnerPosition, kSpawnerRotation);
        return spawner;
    }
    // Holds only when both particle systems run and the trigger is pending. The tests ask right
    // after the play, before a frame could use the trigger up.
    static bool Playing(const Ref<FX>& instance) {
        return instance->particles->IsPlaying() && instance->particlesArray[0]->IsPlaying() &&
               instance->animator->IsTriggerSet("Play");
    }

    test::TestWorld world;
    SceneObject& parked = world.Create("Parked");
};

TEST_F(Effects, APooledEffectComesFromItsPoolUnderTheSpawnerPlacedOnItAndPlaying) {
    AddPoolsManager();
    EffectTemplate puff(true, 1);
    SceneObject& spawner = Spawner();
    const Ref<FX> instance = puff.fx->PlayInstance(spawner);
    ASSERT_TRUE(instance.alive());
    EXPECT_EQ(instance->GetSceneObject().GetName(), "Puff_0");
    EXPECT_NE(instance->GetComponent<PooledObject>()->PoolId(), -1);
    EXPECT_EQ(instance->Node().Parent(), &spawner.Node());
    EXPECT_TRUE(instance->GetSceneObject().activeSelf());
    EXPECT_TRUE(Near(instance->Node().Position(), kSpawnerPosition));
    EXPECT_EQ(instance->Node().Rotation(), kSpawnerRotation);
    EXPECT_TRUE(Playing(instance));
    // The copy must have its own systems; a reference still aimed at the template would make this
    // one play.
    EXPECT_FALSE(puff.fx->particles->IsPlaying()) << "the template itself never plays";
}

TEST_F(Effects, AnotherParentHoldsTheEffectWhileTheSpawnerPlacesIt) {
    AddPoolsManager();
    EffectTemplate puff(true, 1);
    SceneObject& spawner = Spawner();
    SceneObject& holder = world.Create("Holder");
    // Offset so that a mix-up shows: taking the spawner's position as local to the holder would
    // give (-2, 1, -2) instead of (3, 1, -2).
    holder.Node().SetPosition({-5, 0, 0});
    const Ref<FX> instance = FX::PlayInstance(puff.fx, spawner, holder);
    EXPECT_EQ(instance->Node().Parent(), &holder.Node());
    EXPECT_TRUE(Near(instance->Node().Position(), kSpawnerPosition));
}

TEST_F(Effects, WithoutArgumentsTheDefaultContainerIsSpawnerAndParent) {
    AddPoolsManager();
    EffectTemplate puff(true, 1);
    SceneObject& container = Spawner();
    puff.fx->defaultSpawningCont = container;
    const Ref<FX> instance = puff.fx->PlayInstance();
    EXPECT_EQ(instance->Node().Parent(), &container.Node());
    EXPECT_TRUE(Near(instance->Node().Position(), kSpawnerPosition));
}

TEST_F(Effects, WithoutAnyNodeTheEffectPlaysAtTheSceneRootAtTheOrigin) {
    AddPoolsManager();
    EffectTemplate puff(true, 1);
    // With no argument and no defaultSpawningCont the position falls back to zero; the template's
    // own (7, 7, 7) is not carried over.
    const Ref<FX> instance = puff.fx->PlayInstance();
    EXPECT_EQ(instance->Node().Parent(), nullptr);
    EXPECT_TRUE(Near(instance->Node().Position(), Vec3::Zero()));
    EXPECT_TRUE(Playing(instance));
}

TEST_F(Effects, TwoPlaysWithoutReleaseAreTwoInstancesAndAReleasedOneIsReused) {
    AddPoolsManager();
    EffectTemplate puff(true, 0.1f);
    SceneObject& spawner = Spawner();
    const Ref<FX> first = puff.fx->PlayInstance(spawner);
    const Ref<FX> second = puff.fx->PlayInstance(spawner);
    EXPECT_NE(first, second);
    // Twice the 0.1 s delay, so both copies have gone back to the pool by now.
    world.RunFor(0.2f, 0.02f);
    EXPECT_FALSE(first->GetSceneObject().activeSelf());
    EXPECT_EQ(first->Node().Parent(), &parked.Node());
    const Ref<FX> third = puff.fx->PlayInstance(spawner);
    EXPECT_EQ(third, first) << "the oldest released instance is handed out first";
    EXPECT_TRUE(third->GetSceneObject().activeSelf());
}

// A reused instance keeps its Start behind it: only the pool's reset re-arms its lifetime.
TEST_F(Effects, AReusedEffectLivesItsWholeDelayAgain) {
    AddPoolsManager();
    EffectTemplate puff(true, 1);
    SceneObject& spawner = Spawner();
    const Ref<FX> instance = puff.fx->PlayInstance(spawner);
    // Each pass looks at 0.9 s, still inside the delay of 1 s, and then at 1.1 s, past it. The
    // play at the end of the pass must hand back the same copy with its time restarted, or the
    // second pass would fail.
    for (int play = 0; play < 2; ++play) {
        world.RunFor(0.9f, 0.02f);
        EXPECT_TRUE(instance->GetSceneObject().activeSelf()) << "play " << play;
        world.RunFor(0.2f, 0.02f);
        EXPECT_FALSE(instance->GetSceneObject().activeSelf()) << "play " << play;
        EXPECT_EQ(instance->Node().Parent(), &parked.Node());
        EXPECT_EQ(puff.fx->PlayInstance(spawner), instance);
    }
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST_F(Effects, AnEffectThatIsNotPooledIsClonedEachTimeAndDestroyedAtTheEndOfItsDelay) {
    // With a manager present, the missing PooledObject alone decides that the copies are cloned.
    AddPoolsManager();
    EffectTemplate puff(false, 0.1f);
    SceneObject& spawner = Spawner();
    const Ref<FX> first = puff.fx->PlayInstance(spawner);
    const Ref<FX> second = puff.fx->PlayInstance(spawner);
    EXPECT_NE(first, second);
    EXPECT_TRUE(Playing(second));
    world.RunFor(0.2f, 0.02f);
    // Destroyed, not parked: the references go dead, whereas a pooled copy would still be alive
    // and inactive.
    EXPECT_FALSE(first.alive());
    EXPECT_FALSE(second.alive());
}

TEST(EffectLifetime, AnUnscaledLifetimeRunsWhileGameTimeIsStoppedAndAScaledOneWaits) {
    struct Case {
        bool unscaled;
        bool released;
    };
    // Each case gets a world of its own. 40 frames of 0.02 s make 0.8 s of real time, past the 0.5
    // s lifetime, while scaled time stands still and the scaled copy survives.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        test::TestWorld world;
        EffectTemplate puff(false, 0.5f);
        puff.lifetime->unscaledTime = c.unscaled;
        const Ref<FX> instance = puff.fx->PlayInstance();
        Time::SetTimeScale(0);
        world.Frames(40, 0.02f);
        EXPECT_EQ(!instance.alive(), c.released) << "unscaled " << c.unscaled;
    }
}

TEST_F(Effects, TryPlayInstanceOfNoEffectPlaysNothing) {
    // An empty effect reference is a normal input here and gives back an unset one.
    EXPECT_FALSE(FX::TryPlayInstance({}, Spawner(), {}).IsSet());
    EffectTemplate puff(false, 1);
    EXPECT_TRUE(FX::TryPlayInstance(puff.fx, Spawner(), {}).alive());
}

TEST_F(Effects, StopParticlesStopsTheSingleSystemAndTheArray) {
    EffectTemplate puff(false, 1);
    const Ref<FX> instance = puff.fx->PlayInstance();
    instance->StopParticles();
    EXPECT_FALSE(instance->particles->IsPlaying());
    EXPECT_FALSE(instance->particlesArray[0]->IsPlaying());
}

// The main camera with an animator offering "Shake", and with or without an FXCamAnimator on it.
Ref<AnimationDriver> MainCamera(test::TestWorld& world, bool withFxAnimator) {
    // The animator is returned even when no FXCamAnimator points to it, so a test can confirm that
    // its trigger stayed unset.
    SceneObject& cam = world.Create("MainCamera");
    cam.AddComponent<Camera>();
    const Ref<AnimationDriver> animator = cam.AddComponent<AnimationDriver>();
    animator->AddParameter("Shake", AnimParameterType::Trigger);
    if (withFxAnimator) cam.AddComponent<Toolkit::FXCamAnimator>()->animator = animator;
    return animator;
}

TEST(CameraTrigger, ANamedTriggerFiresOnTheMainCamerasEffectAnimator) {
    test::TestWorld world;
    const Ref<AnimationDriver> camera = MainCamera(world, true);
    EffectTemplate puff(false, 1);
    // The effect is given only the trigger's name and no camera; PlayInstance has to reach the
    // main camera's FXCamAnimator itself.
    puff.fx->cameraTrigger = "Shake";
    puff.fx->PlayInstance();
    EXPECT_TRUE(camera->IsTriggerSet("Shake"));
}

TEST(CameraTrigger, AnEmptyTriggerOrACameraWithoutEffectAnimatorFiresNothing) {
    struct Case {
        const char* trigger;
        bool withFxAnimator;
    };
    // One piece is missing at a time: first the name, then the FXCamAnimator. Both are ordinary
    // setups, so nothing may be logged either.
    for (const Case c : {Case{"", true}, Case{"Shake", false}}) {
        test::TestWorld world;
        const Ref<AnimationDriver> camera = MainCamera(world, c.withFxAnimator);
        EffectTemplate puff(false, 1);
        puff.fx->cameraTrigger = c.trigger;
        puff.fx->PlayInstance();
        EXPECT_FALSE(camera->IsTriggerSet("Shake")) << "trigger '" << c.trigger << "'";
        EXPECT_TRUE(world.log().Lines().empty());
    }
}

TEST(CameraUtils, TheFrustumAtTenUnitsOfASixtyDegreeViewIsAboutElevenAndAHalfHigh) {
    test::TestWorld world;
    SceneObject& o = world.Create("Camera");
    o.Node().SetPosition({0, 4, -10});
    const Ref<Camera> cam = o.AddComponent<Camera>();
    cam->fieldOfView = 60;
    cam->aspect = 0.5f;
    // At distance 10 the height is 2 * 10 * tan(30 degrees) = 11.547; with aspect 0.5 the width is
    // 5.7735.
    EXPECT_NEAR(Toolkit::CameraUtils::GetFrustumHeightAtZ(cam, 0), 11.547f, 1e-3f);
    EXPECT_NEAR(Toolkit::CameraUtils::GetFrustumWidthAtZ(cam, 0), 5.7735f, 1e-3f);
    // The bounds are centred on the camera's y of 4 and reach half the height, 5.7735, to either
    // side.
    const Toolkit::CameraUtils::CamBounds bounds = Toolkit::CameraUtils::GetCamBounds(cam, 0);
    EXPECT_NEAR(bounds.top, 4 + 5.7735f, 1e-3f);
    EXPECT_NEAR(bounds.bottom, 4 - 5.7735f, 1e-3f);
    // The inverse: width 5.7735 over aspect 0.5 gives height 11.547, which needs distance 10,
    // hence z = 0 - 10.
    EXPECT_NEAR(Toolkit::CameraUtils::GetCamZForFrustumWidthAtZ(cam, 0, 5.7735f), -10.0f, 1e-3f);
}

} // namespace
