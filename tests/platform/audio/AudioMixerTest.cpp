/*
 * Pins down how mixer groups turn decibel levels into linear gains and how a mixer reaches its
 * exposed groups by name. MixerRig links four groups through their parents and hands two of them
 * to the mixer, so a level set by name can be read back as a gain further down the chain. The
 * later tests close a parent chain into a ring and load the mixer from the game's content.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioMixerGroup.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

// Master <- Effects <- Footsteps, and Music under the master; two of them exposed.
struct MixerRig {
    std::unique_ptr<AudioMixerGroup> master = std::make_unique<AudioMixerGroup>();
    std::unique_ptr<AudioMixerGroup> effects = std::make_unique<AudioMixerGroup>();
    std::unique_ptr<AudioMixerGroup> footsteps = std::make_unique<AudioMixerGroup>();
    std::unique_ptr<AudioMixerGroup> music = std::make_unique<AudioMixerGroup>();
    AudioMixer mixer;

    MixerRig() {
        effects->parent = master.get();
        footsteps->parent = effects.get();
        music->parent = master.get();
        mixer.exposedParameters = {{"EffectsVolume", effects.get()}, {"MusicVolume", music.get()}};
        // Runs after the exposed table is filled and before a test looks a name up.
        mixer.Index();
    }
};

TEST(AudioMixer, AGroupsGainIsTheProductOfItsChainUpToTheMaster) {
    MixerRig rig;
    rig.master->volume = -6.0206f;
    rig.effects->volume = -6.0206f;
    rig.footsteps->volume = 6.0206f;
    // -6.0206 dB is a factor of 0.5 and +6.0206 dB a factor of 2: effects get 0.5 * 0.5 = 0.25,
    // footsteps 0.25 * 2 = 0.5, and music has the master's 0.5 alone.
    EXPECT_NEAR(rig.master->EffectiveGain(), 0.5f, 1e-5f);
    EXPECT_NEAR(rig.effects->EffectiveGain(), 0.25f, 1e-5f);
    EXPECT_NEAR(rig.footsteps->EffectiveGain(), 0.5f, 1e-5f);
    EXPECT_NEAR(rig.music->EffectiveGain(), 0.5f, 1e-5f);
    // Silencing a group silences everything below it.
    ASSERT_TRUE(rig.mixer.SetFloat("EffectsVolume", -100));
    EXPECT_EQ(rig.footsteps->EffectiveGain(), 0);
    EXPECT_NEAR(rig.music->EffectiveGain(), 0.5f, 1e-5f);
}

TEST(AudioMixer, ExposedParametersAreSetReadAndClearedByName) {
    MixerRig rig;
    rig.music->volume = -3;
    float level = 123;
    ASSERT_TRUE(rig.mixer.GetFloat("MusicVolume", level));
    EXPECT_EQ(level, -3);

    ASSERT_TRUE(rig.mixer.SetFloat("MusicVolume", -100));
    ASSERT_TRUE(rig.mixer.GetFloat("MusicVolume", level));
    EXPECT_EQ(level, -100) << "kept as set, below the silence floor";
    EXPECT_EQ(rig.music->Gain(), 0);

    ASSERT_TRUE(rig.mixer.ClearFloat("MusicVolume"));
    ASSERT_TRUE(rig.mixer.GetFloat("MusicVolume", level));
    EXPECT_EQ(level, -3) << "back to the authored level";

    // A failed GetFloat must leave the caller's variable untouched, so 7 has to survive. The
    // master is in the rig but not exposed, and names are case-sensitive.
    level = 7;
    EXPECT_FALSE(rig.mixer.SetFloat("Master", 0));
    EXPECT_FALSE(rig.mixer.GetFloat("musicvolume", level));
    EXPECT_FALSE(rig.mixer.ClearFloat(""));
    EXPECT_EQ(level, 7);
}

TEST(AudioMixer, AParentCycleInTheContentDoesNotHang) {
    AudioMixerGroup a, b;
    a.parent = &b;
    b.parent = &a;
    a.volume = -6.0206f;
    // The point is that the call returns; how often each group of the ring counts is left open.
    EXPECT_GT(a.EffectiveGain(), 0);
}

TEST(AudioMixer, TheGamesMixerExposesItsEffectAndMusicGroupsAtFullLevel) {
    test::TestWorld world;
    AssetDatabase& content = world.Content();
    const Ref<AudioMixer> mixer = content.Get<AudioMixer>("audio/Mixer");
    ASSERT_TRUE(mixer.alive());
    for (const char* name : {"SFXVolume", "MusicVolume"}) {
        // Starts away from the expected 0 dB, so the value must come from the mixer.
        float level = 1;
        EXPECT_TRUE(mixer->GetFloat(name, level)) << name;
        EXPECT_EQ(level, 0) << name;
    }
    const Ref<AudioMixerGroup> sfx = content.Get<AudioMixerGroup>("audio/mixer/SFX");
    const Ref<AudioMixerGroup> master = content.Get<AudioMixerGroup>("audio/mixer/Master");
    EXPECT_EQ(sfx->parent, master);
    EXPECT_TRUE(world.log().Lines().empty());
}

} // namespace
