/*
 * Steps a particle system through its life with fixed frame times and checks whether it plays, how
 * many particles are out, and how many plays and bursts it has counted. Play starts a cycle with a
 * burst, a cycle's end removes the particles and either stops the system or bursts again, and
 * Stop, Clear and deactivation each cut this short in their own way.
 */
#include "platform/render/ParticleSystem.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A 0.09 s burst of 12 that does not play by itself.
Ref<ParticleSystem> Burst(test::TestWorld& world, bool loop = false) {
    SceneObject& o = world.Create("Burst");
    // The object must be inactive while the component is set up: activating it is what triggers
    // playOnAwake, which is on by default.
    o.SetActive(false);
    const Ref<ParticleSystem> fx = o.AddComponent<ParticleSystem>();
    fx->playOnAwake = false;
    fx->burstCount = 12;
    fx->duration = 0.09f;
    fx->loop = loop;
    o.SetActive(true);
    return fx;
}

} // namespace

TEST(ParticleSystem, PlaysWhenItsObjectBecomesActiveWhenAskedTo) {
    test::TestWorld world;
    SceneObject& o = world.Create("Stars");
    o.SetActive(false);
    const Ref<ParticleSystem> fx = o.AddComponent<ParticleSystem>();
    EXPECT_FALSE(fx->IsPlaying());
    // Nothing was configured here, so the default settings alone make activation start the system.
    o.SetActive(true);
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_EQ(fx->PlayCount(), 1);
    EXPECT_EQ(fx->ParticleCount(), fx->burstCount);
}

TEST(ParticleSystem, BurstsOnPlayAndStopsPlayingAfterItsDuration) {
    test::TestWorld world;
    const Ref<ParticleSystem> fx = Burst(world);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(fx->ParticleCount(), 0);

    fx->Play();
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_EQ(fx->ParticleCount(), 12);
    // At 0.05 s the 0.09 s cycle is still running; the next frame brings it to 0.11 s and ends it.
    world.Frame(0.05f);
    EXPECT_TRUE(fx->IsPlaying());
    world.Frame(0.06f);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(fx->ParticleCount(), 0);
    EXPECT_EQ(fx->BurstCount(), 1);
}

TEST(ParticleSystem, IgnoresPlayWhilePlayingAndRestartsAfterAStop) {
    test::TestWorld world;
    const Ref<ParticleSystem> fx = Burst(world);
    fx->Play();
    world.Frame(0.05f);
    // The second Play must change nothing: the count stays at 1 and the cycle time at 0.05 instead
    // of going back to 0.
    fx->Play();
    EXPECT_EQ(fx->PlayCount(), 1);
    EXPECT_FLOAT_EQ(fx->CycleTime(), 0.05f);

    fx->Stop();
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(fx->ParticleCount(), 12) << "particles already out live out their cycle";
    // After a Stop, Play starts afresh even though the old cycle has not run out, so the cycle
    // time returns to 0.
    fx->Play();
    EXPECT_EQ(fx->PlayCount(), 2);
    EXPECT_FLOAT_EQ(fx->CycleTime(), 0);
}

TEST(ParticleSystem, LetsStoppedParticlesDieAtTheCycleEndOrAtOnceWhenCleared) {
    test::TestWorld world;
    const Ref<ParticleSystem> fx = Burst(world);
    fx->Play();
    fx->Stop();
    // The cycle goes on after a Stop: 0.11 s takes it past its end at 0.09 s, and the particles
    // go.
    world.Frame(0.11f);
    EXPECT_EQ(fx->ParticleCount(), 0);

    fx->Play();
    // Clear is the reverse of Stop: the particles go at once and the system plays on.
    fx->Clear();
    EXPECT_EQ(fx->ParticleCount(), 0);
    EXPECT_TRUE(fx->IsPlaying()) << "clearing does not stop the system";
}

TEST(ParticleSystem, BurstsAgainEachCycleWhenLooping) {
    test::TestWorld world;
    const Ref<ParticleSystem> fx = Burst(world, true);
    fx->Play();
    world.Frames(5, 0.05f); // 0.25 s: cycles start at 0, 0.09 and 0.18
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_EQ(fx->BurstCount(), 3);
    // Looping adds bursts and not plays, as Play was called once.
    EXPECT_EQ(fx->PlayCount(), 1);
    fx->Stop();
    // This reaches 0.35 s, past the end of the third cycle at 0.27 s, where a system still looping
    // would have burst a fourth time.
    world.Frames(2, 0.05f);
    EXPECT_EQ(fx->BurstCount(), 3);
    EXPECT_EQ(fx->ParticleCount(), 0);
}

TEST(ParticleSystem, StopsAndClearsWhenItsObjectIsDeactivated) {
    test::TestWorld world;
    const Ref<ParticleSystem> fx = Burst(world);
    fx->Play();
    // Deactivation removes the particles at once, without a frame having to pass, unlike Stop.
    fx->GetSceneObject().SetActive(false);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(fx->ParticleCount(), 0);
}
