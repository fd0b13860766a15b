/*
 * Checks the switching of effects and music by mixer volume, and the change from one music track
 * to another, at once or by cross-fade. The fixture builds a small mixer, a listener and a
 * manager, and Track adds sources that play into the music group. A cross-fade is a routine that
 * advances with the world's frames, so the tests step frames and read the volumes in between. The
 * current source changes when a fade begins, not when it ends. The last test mixes real samples to
 * hear the result.
 */
#include "toolkit/core/AudioManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;
using Toolkit::AudioManager;

namespace {

// The game's arrangement: effects and music under a master, each switched by an exposed volume; a
// listener; a manager wired to both; music sources on their own objects.
class Audio : public ::testing::Test {
protected:
    Audio() {
        // The audio engine is one instance shared by the whole process, so sounds left over from
        // an earlier test are stopped first.
        AudioEngine::Instance().StopAll();
        sfx.parent = &master;
        music.parent = &master;
        mixer.exposedParameters = {{"SFXVolume", &sfx}, {"MusicVolume", &music}};
        mixer.Index();
        SceneObject& o = world.Create("Audio");
        o.SetActive(false);
        listener = o.AddComponent<AudioListener>();
        manager = o.AddComponent<AudioManager>();
        manager->mixer = &mixer;
        manager->listener = listener;
        manager->sfxVolumeParamName = "SFXVolume";
        manager->musicVolumeParamName = "MusicVolume";
        o.SetActive(true);
    }

    Ref<AudioSource> Track(const char* name) {
        SceneObject& o = world.Create(name);
        const Ref<AudioSource> source = o.AddComponent<AudioSource>();
        source->playOnAwake = false;
        // A looping source does not run out by itself, so when IsPlaying turns false it was the
        // manager that stopped it.
        source->loop = true;
        source->clip = clip.get();
        source->outputAudioMixerGroup = &music;
        return source;
    }
    float Level(const char* parameter) const {
        // No test expects this value, so a level that was never written cannot pass for a real
        // one.
        float level = 1234;
        EXPECT_TRUE(mixer.GetFloat(parameter, level)) << parameter;
        return level;
    }
    bool Fading() const { return static_cast<bool>(manager->crossFadeRoutine); }

    test::TestWorld world;
    AudioMixerGroup master, sfx, music;
    AudioMixer mixer;
    std::unique_ptr<AudioClip> clip = AudioClip::FromPcm(
        "audio/clips/Song", {1, AudioEngine::kSampleRate, std::vector<float>(44100, 0.5f)});
    Ref<AudioListener> listener;
    Ref<AudioManager> manager;
};

TEST_F(Audio, TheAudioSwitchSetsBothGroupsToZeroOrMinusOneHundredDecibels) {
    const struct {
        bool sfx, music;
        float sfxLevel, musicLevel;
    } cases[] = {
        {false, false, -100, -100}, {true, true, 0, 0}, {false, true, -100, 0}, {true, false, 0, -100}};
    for (const auto& c : cases) {
        manager->SetSFXEnabled(c.sfx);
        manager->SetMusicEnabled(c.music);
        EXPECT_EQ(Level("SFXVolume"), c.sfxLevel);
        EXPECT_EQ(Level("MusicVolume"), c.musicLevel);
        // By the decibel formula -100 would still be a factor of 0.00001, but the group is
        // expected to be exactly silent.
        EXPECT_EQ(sfx.EffectiveGain(), c.sfx ? 1.0f : 0.0f);
        EXPECT_EQ(music.EffectiveGain(), c.music ? 1.0f : 0.0f);
    }
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST_F(Audio, SetupSwitchesTheListenerAndBothGroups) {
    manager->Setup(false, true, false);
    EXPECT_FALSE(listener->enabled());
    EXPECT_EQ(Level("SFXVolume"), 0);
    EXPECT_EQ(Level("MusicVolume"), -100);
    // All three switches are turned over, so each is seen both on and off.
    manager->Setup(true, false, true);
    EXPECT_TRUE(listener->enabled());
    EXPECT_EQ(Level("SFXVolume"), -100);
    EXPECT_EQ(Level("MusicVolume"), 0);
}

TEST_F(Audio, WithoutListenerTheMasterSwitchDoesNothingAndAWrongParameterIsReported) {
    manager->listener = nullptr;
    manager->SetMasterEnabled(false);
    EXPECT_TRUE(listener->enabled());
    manager->sfxVolumeParamName = "Effects";
    manager->SetSFXEnabled(false);
    EXPECT_EQ(world.log().Count(LogLevel::Warning, "The mixer has no exposed parameter \"Effects\""), 1u);
    EXPECT_EQ(Level("SFXVolume"), 0);
}

TEST_F(Audio, PlayMusicReplacesTheCurrentMusicAtFullVolume) {
    const Ref<AudioSource> first = Track("First"), second = Track("Second");
    manager->PlayMusic(first);
    EXPECT_EQ(manager->currentMusicSource, first);
    EXPECT_TRUE(first->IsPlaying());
    // A volume left low, as by an earlier fade, which PlayMusic has to bring back to 1.
    second->volume = 0.25f;
    manager->PlayMusic(second);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(second->volume, 1);
    manager->StopCurrentMusic();
    EXPECT_FALSE(second->IsPlaying());
    EXPECT_FALSE(manager->currentMusicSource.IsSet());
}

TEST_F(Audio, AOneSecondCrossFadeAtSixtyFramesASecondSwapsTheMusicInSixtyFrames) {
    const Ref<AudioSource> old = Track("Old"), next = Track("Next");
    manager->PlayMusic(old);
    world.Frame();
    manager->CrossFadeMusic(next, 1);
    EXPECT_EQ(manager->currentMusicSource, next);
    EXPECT_TRUE(next->IsPlaying());
    EXPECT_EQ(old->volume, 1);
    EXPECT_EQ(next->volume, 0);
    EXPECT_TRUE(Fading());

    // Each frame moves the volumes by 1/60: after 30 frames both stand at 0.5, and after 59 the
    // old one is at 1/60 and the new one at 59/60. The sixtieth frame completes the second and
    // stops the old music without another volume step.
    world.Frames(30);
    EXPECT_NEAR(old->volume, 0.5f, 1e-4f);
    EXPECT_NEAR(next->volume, 0.5f, 1e-4f);
    world.Frames(29);
    EXPECT_NEAR(old->volume, 1.0f / 60, 1e-4f);
    EXPECT_NEAR(next->volume, 59.0f / 60, 1e-4f);
    EXPECT_TRUE(old->IsPlaying());
    world.Frame();
    EXPECT_FALSE(old->IsPlaying());
    EXPECT_TRUE(next->IsPlaying());
    EXPECT_NEAR(next->volume, 59.0f / 60, 1e-4f) << "the new music keeps the last step's volume";
    EXPECT_FALSE(Fading());
}

TEST_F(Audio, AFadeOfNoLengthStopsTheOldMusicAtOnce) {
    const Ref<AudioSource> old = Track("Old"), next = Track("Next");
    manager->PlayMusic(old);
    next->volume = 0.3f;
    manager->CrossFadeMusic(next, 0);
    EXPECT_FALSE(old->IsPlaying());
    EXPECT_TRUE(next->IsPlaying());
    // A fade without length takes no step, so the new source's volume is neither set to zero nor
    // raised.
    EXPECT_EQ(next->volume, 0.3f);
    EXPECT_FALSE(Fading()) << "the ended fade leaves no handle behind";
}

TEST_F(Audio, FadingToNothingStopsTheMusicAndAMissingSourceIsSkipped) {
    const Ref<AudioSource> old = Track("Old");
    manager->PlayMusic(old);
    manager->CrossFadeMusic({}, 0.5f);
    EXPECT_FALSE(manager->currentMusicSource.IsSet());
    world.RunFor(0.5f);
    // One frame more, in case the summed frame times fall just short of half a second.
    world.Frame();
    EXPECT_FALSE(old->IsPlaying());
    EXPECT_FALSE(Fading());

    const Ref<AudioSource> next = Track("Next");
    // There is no current music at this point, so the fade has only a source to bring in.
    manager->CrossFadeMusic(next, 0.5f);
    world.RunFor(0.5f);
    world.Frame();
    EXPECT_TRUE(next->IsPlaying());
    // The fade ends without a step to full volume, as above; with thirty frames the last step is
    // 29/30, about 0.97.
    EXPECT_GT(next->volume, 0.9f);
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST_F(Audio, ANewFadeOrMusicReplacesARunningFadeAndStopsWhatItWasFadingOut) {
    const Ref<AudioSource> a = Track("A"), b = Track("B"), c = Track("C");
    manager->PlayMusic(a);
    manager->CrossFadeMusic(b, 1);
    world.Frames(10);
    // Ten frames in, a stands near 50/60 and b near 10/60. The new fade stops a, makes b the
    // outgoing source at volume 1 and brings c in from 0; ten frames later b is near 0.83 and c
    // near 0.17.
    manager->CrossFadeMusic(c, 1);
    EXPECT_FALSE(a->IsPlaying()) << "not left playing at part volume";
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_EQ(b->volume, 1) << "now fading out from the top";
    world.Frames(10);
    EXPECT_LT(b->volume, 0.9f);
    EXPECT_GT(c->volume, 0.1f);

    manager->PlayMusic(a);
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_FALSE(c->IsPlaying());
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FALSE(Fading());
    // Longer than the sixty frames of the replaced fade, so if it were still running it would have
    // changed the volumes or stopped a source by now.
    world.Frames(70);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_EQ(a->volume, 1);
}

TEST_F(Audio, TheMusicIsHeardThroughItsGroupUntilTheAudioSwitchTurnsItOff) {
    const Ref<AudioSource> song = Track("Song");
    manager->PlayMusic(song);
    world.Frame();
    // Room for 64 frames of two channels.
    std::vector<float> out(128);
    AudioEngine::Instance().MixInto(out.data(), 64);
    EXPECT_NEAR(out[0], 0.5f, 1e-6f);
    manager->SetMusicEnabled(false);
    world.Frame();
    AudioEngine::Instance().MixInto(out.data(), 64);
    // The second block after the switch is the one checked, which leaves the first free to carry
    // the change of gain.
    AudioEngine::Instance().MixInto(out.data(), 64);
    EXPECT_EQ(out[0], 0);
    // Switching music off silences the group and leaves the source running, so the song is not
    // restarted when it is switched on again.
    EXPECT_TRUE(song->IsPlaying());
}

} // namespace
