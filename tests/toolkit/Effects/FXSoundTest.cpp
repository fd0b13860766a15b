/*
 * Checks how an effect's sound follows the effect's life. PlayInstance on the template yields a
 * pooled copy with a sound instance beneath it; the sound goes away when its clip ends or when the
 * effect is released, whichever comes first. The fixture sets up the pool manager before the first
 * play and starts with nothing playing in the audio engine.
 */
#include "toolkit/Effects/FX.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/TestWorld.h"
#include "toolkit/Effects/DelayedDestroy.h"
#include "toolkit/Pooling/PooledObject.h"
#include "toolkit/Pooling/PoolsManager.h"
#include "toolkit/core/SFXInstance.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;
using Toolkit::FX;
using Toolkit::SFXInstance;

namespace {

// A pooled effect of two seconds whose sound lasts a tenth of one.
class EffectSound : public ::testing::Test {
protected:
    EffectSound() {
        // The engine is a single shared instance; a sound left over from an earlier test would
        // spoil the later count of zero.
        AudioEngine::Instance().StopAll();
        world.CreateWith<AudioListener>("Listener");
        SceneObject& pools = world.Create("Pools");
        // Inactive while it is wired, so the manager wakes with its container already set.
        pools.SetActive(false);
        pools.AddComponent<Toolkit::Pooling::PoolsManager>()->poolsContainer = world.Create("Parked");
        pools.SetActive(true);
        templ->AddComponent<Toolkit::Pooling::PooledObject>();
        fx = templ->AddComponent<FX>();
        fx->soundFx.clip = bump.get();
        templ->AddComponent<Toolkit::DelayedDestroy>()->delay = 2;
    }

    // Declared first because runner is created from it; it is thus also destroyed last.
    test::TestWorld world;
    std::unique_ptr<AudioClip> bump =
        AudioClip::FromPcm("audio/clips/Bump", {1, AudioEngine::kSampleRate, std::vector<float>(4410, 0.5f)});
    std::unique_ptr<SceneObject> templ = std::make_unique<SceneObject>("Stars");
    Ref<FX> fx;
    SceneObject& runner = world.Create("Runner");
};

TEST_F(EffectSound, AnEffectPlaysItsSoundUnderItselfAndKeepsTheInstance) {
    const Ref<FX> played = fx->PlayInstance(runner);
    const Ref<SFXInstance> sound = played->SfxInstance();
    ASSERT_TRUE(sound.alive());
    EXPECT_EQ(sound->Node().Parent(), &played->Node());
    EXPECT_EQ(sound->GetSceneObject().GetName(), "SFX_Bump");
    EXPECT_TRUE(sound->audioSource->IsPlaying());
    // Long enough for the 0.1 s clip to end, yet inside the effect's 2 s.
    world.Frames(8);
    EXPECT_FALSE(sound.alive()) << "gone with the end of its sound, while the effect lasts";
    EXPECT_TRUE(played->GetSceneObject().activeSelf());
}

TEST_F(EffectSound, AReleasedEffectSilencesItsSoundAndASilentEffectHasNone) {
    const Ref<FX> played = fx->PlayInstance(runner);
    const Ref<SFXInstance> sound = played->SfxInstance();
    Toolkit::Pooling::PoolsManager::ReleaseObject(played->GetSceneObject());
    world.Frame();
    EXPECT_FALSE(sound.alive());
    EXPECT_EQ(AudioEngine::Instance().PlayingCount(), 0);

    // It has no clip, and no PooledObject either, so the effect played here is a plain clone.
    const auto quiet = std::make_unique<SceneObject>("Puff");
    const Ref<FX> silent = quiet->AddComponent<FX>()->PlayInstance(runner);
    EXPECT_FALSE(silent->SfxInstance().IsSet());
}

} // namespace
