/*
 * Drives audio sources through a test world and reads the outcome from the process-wide
 * AudioEngine. Play only leaves a request; the world's Frame starts the sound, carries over
 * changed levels and uses up sound time, while Mix draws samples from the same engine and so moves
 * playback on as well. Since the engine and the listener switches are shared by the whole process,
 * the fixture resets them around its tests. The last two tests cover which output back end is
 * chosen and what it logs.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioWorld.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// One frame of the test world is 735 frames of sound at 44.1 kHz.
constexpr int kFramesPerFrame = AudioEngine::kSampleRate / 60;

// The constant level makes a mixed sample equal to the level times the gains in force, wherever
// playback stands in the clip. The clip is already at the engine's rate, so its frame count is
// also its length in output frames at pitch 1.
std::unique_ptr<AudioClip> LevelClip(float value, int frames, const char* name = "audio/clips/Level") {
    return AudioClip::FromPcm(name, {1, AudioEngine::kSampleRate, std::vector<float>(frames, value)});
}

// A headless scene with the null back end, a listener and sources made on demand. The process-wide
// mixer and listener switches are reset around every test.
class Sources : public ::testing::Test {
protected:
    Sources() {
        AudioListener::volume = 1;
        AudioListener::pause = false;
        // The engine outlives a test, so a voice left over from an earlier one would upset
        // PlayingCount and the mix here.
        AudioEngine::Instance().StopAll();
    }
    ~Sources() override {
        AudioListener::volume = 1;
        AudioListener::pause = false;
    }

    Ref<AudioSource> Source(AudioClip& clip, bool loop = false) {
        SceneObject& o = world.Create("Source");
        // The object stays inactive while the source is set up. Otherwise the component would come
        // alive before playOnAwake is turned off, and a test could not decide itself when the
        // sound starts.
        o.SetActive(false);
        const Ref<AudioSource> source = o.AddComponent<AudioSource>();
        source->clip = &clip;
        source->loop = loop;
        source->playOnAwake = false;
        o.SetActive(true);
        return source;
    }
    // The next frames of the mix, as the device would take them.
    static std::vector<float> Mix(int frames = 64) {
        // Two floats a frame, interleaved, so index 0 belongs to the first frame and 64 frames
        // need 128 floats.
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        AudioEngine::Instance().MixInto(out.data(), frames);
        return out;
    }

    // Has to stay above the listener, whose initialiser creates an object in this world.
    test::TestWorld world;
    Ref<AudioListener> listener = world.CreateWith<AudioListener>("Listener");
    std::unique_ptr<AudioClip> tenth = LevelClip(0.5f, 6 * kFramesPerFrame); // 0.1 s
};

TEST_F(Sources, ASoundStartsAtTheEndOfItsFrameAndStopsWhenItEnds) {
    const Ref<AudioSource> source = Source(*tenth);
    source->Play();
    EXPECT_TRUE(source->IsPlaying()) << "asked for";
    EXPECT_EQ(AudioEngine::Instance().PlayingCount(), 0) << "not started before the frame ends";
    world.Frame();
    EXPECT_EQ(AudioEngine::Instance().PlayingCount(), 1);
    // Six frames of 1/60 s consume the tenth of a second.
    world.Frames(5);
    // The frame that starts the sound uses none of it. The next five take 5 * 735 = 3675 of its
    // 4410 frames, so it still plays here, and one more frame takes the last 735.
    EXPECT_TRUE(source->IsPlaying());
    world.Frame();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(AudioWorld::Of(world.scene()).TrackedCount(), 0u);
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST_F(Sources, PitchAndVolumeSetRightAfterPlayAreThoseTheSoundStartsWith) {
    const Ref<AudioSource> source = Source(*tenth);
    source->Play();
    source->pitch = 2;
    source->volume = 0.5f;
    world.Frame();
    // 0.5 from the clip times the volume of 0.5. The very first sample has to carry it, with no
    // glide down from full volume.
    EXPECT_NEAR(Mix()[0], 0.25f, 1e-6f);
    // 64 frames mixed here, then 735 a frame at twice the speed: the 4410 frames are through in three.
    world.Frames(2);
    // So far 64 * 2 + 2 * 735 * 2 = 3068 of the 4410 clip frames are used; the next 1470 go past
    // the end.
    EXPECT_TRUE(source->IsPlaying());
    world.Frame();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Sources, TheMixerGroupChainScalesTheSource) {
    AudioMixerGroup master, effects;
    effects.parent = &master;
    master.volume = -6.0206f;
    effects.SetVolume(-6.0206f);
    const Ref<AudioSource> source = Source(*tenth, true);
    source->outputAudioMixerGroup = &effects;
    source->Play();
    world.Frame();
    // Clip, group and parent each contribute a half: 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_NEAR(Mix()[0], 0.125f, 1e-5f);
    effects.SetVolume(-100);
    world.Frame();
    // Thrown away, because the gain is still gliding to zero in this buffer. The one after it is
    // silent from its first sample.
    Mix();
    EXPECT_EQ(Mix()[0], 0);
    // The looping source refers to groups on this function's stack, so it is stopped before they
    // go out of scope.
    source->Stop();
}

TEST_F(Sources, TheListenerIsTheMasterSwitch) {
    const Ref<AudioSource> source = Source(*tenth, true);
    source->Play();
    world.Frame();
    EXPECT_NEAR(Mix()[0], 0.5f, 1e-6f);

    listener->SetEnabled(false);
    world.Frame();
    Mix(); // the level glides down over one buffer
    const std::vector<float> off = Mix();
    EXPECT_EQ(off.front(), 0);
    EXPECT_EQ(off.back(), 0);
    EXPECT_TRUE(source->IsPlaying()) << "muted, not stopped";

    listener->SetEnabled(true);
    AudioListener::volume = 0.5f;
    world.Frame();
    Mix();
    EXPECT_NEAR(Mix()[0], 0.25f, 1e-6f);

    AudioListener::pause = true;
    // No buffer is thrown away after this frame, unlike after the volume changes above: a pause
    // has to silence the very first sample.
    world.Frame();
    EXPECT_EQ(Mix()[0], 0);
    source->Stop();
}

TEST_F(Sources, WithoutAnyListenerNothingIsHeardAndOneWarningSaysSo) {
    // Destroyed at once rather than at a frame's end, so the first frame with sound already finds
    // no listener.
    Scene::DestroyImmediate(listener->GetSceneObject());
    const Ref<AudioSource> first = Source(*tenth, true);
    const Ref<AudioSource> second = Source(*tenth, true);
    first->Play();
    second->Play();
    world.Frame();
    EXPECT_EQ(Mix()[0], 0);
    // Compares the whole list of warnings: two sources play unheard, yet the line may appear once,
    // not once for each.
    EXPECT_EQ(world.log().Texts(LogLevel::Warning), std::vector<std::string>{AudioWorld::kNoListenerLine});
    first->Stop();
    second->Stop();
}

TEST_F(Sources, PlayOnAwakePlaysOnEveryActivationAndDeactivationStops) {
    SceneObject& o = world.Create("Jingle");
    o.SetActive(false);
    // Made by hand instead of through Source(), which turns playOnAwake off; here the default has
    // to be on.
    const Ref<AudioSource> source = o.AddComponent<AudioSource>();
    source->clip = tenth.get();
    o.SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    world.Frame();
    o.SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    world.Frame();
    EXPECT_EQ(AudioEngine::Instance().PlayingCount(), 0);
    o.SetActive(true);
    EXPECT_TRUE(source->IsPlaying()) << "re-activating plays it again";
}

TEST_F(Sources, PlayingWhatCannotPlayDoesNothing) {
    const std::unique_ptr<AudioClip> silent = AudioClip::FromPcm("audio/clips/Empty", {});
    const Ref<AudioSource> noClip = Source(*tenth);
    noClip->clip = nullptr;
    noClip->Play();
    const Ref<AudioSource> empty = Source(*silent);
    empty->Play();
    EXPECT_FALSE(noClip->IsPlaying());
    EXPECT_FALSE(empty->IsPlaying());
    // A source with no clip or with an empty one is passed over without a word, while a disabled
    // source, below, earns a warning.
    EXPECT_TRUE(world.log().Lines().empty());

    const Ref<AudioSource> disabled = Source(*tenth);
    disabled->SetEnabled(false);
    disabled->Play();
    EXPECT_FALSE(disabled->IsPlaying());
    EXPECT_EQ(world.log().Count(LogLevel::Warning, "Cannot play a disabled audio source"), 1u);
}

TEST_F(Sources, PlayRestartsASoundThatPlays) {
    const Ref<AudioSource> source = Source(*tenth);
    source->Play();
    world.Frames(5);
    source->Play();
    world.Frames(5);
    // Since the restart 4 * 735 = 2940 of 4410 frames are used. Had the second Play been ignored,
    // the sound would have run out by now.
    EXPECT_TRUE(source->IsPlaying()) << "ten frames after the first start, five after the second";
    world.Frames(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(AudioEngine::Instance().PlayingCount(), 0);
}

TEST_F(Sources, DestroyingThePlayingSourceOrItsSceneStopsTheSound) {
    const Ref<AudioSource> source = Source(*tenth, true);
    source->Play();
    world.Frame();
    // The destruction is deferred, so a frame has to pass before the engine is asked.
    Scene::Destroy(source->GetSceneObject());
    world.Frame();
    EXPECT_EQ(AudioEngine::Instance().PlayingCount(), 0);

    // A world of its own on the heap, so the test can end it midway. It needs its own listener
    // too, as the fixture's lives in another scene.
    auto other = std::make_unique<test::TestWorld>();
    SceneObject& o = other->Create("Loop");
    o.AddComponent<AudioListener>();
    const Ref<AudioSource> loop = o.AddComponent<AudioSource>();
    loop->clip = tenth.get();
    loop->loop = true;
    loop->Play();
    other->Frame();
    EXPECT_EQ(AudioEngine::Instance().PlayingCount(), 1);
    // No frame follows: tearing the scene down must itself stop the voice.
    other.reset();
    EXPECT_EQ(AudioEngine::Instance().PlayingCount(), 0);
}

// A driver that does not exist opens no device, as on a machine without sound.
TEST(AudioOutput, WithoutASoundDeviceTheNullBackEndStandsInAndSaysSoOnce) {
    test::TestWorld world;
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // SDL looks the driver name up while the device is opened, so the variable is set just around
    // this call and cannot affect later tests.
    AudioOutput::Start(false);
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(AudioOutput::HasSoundDevice());
    EXPECT_EQ(world.log().Texts(LogLevel::Info), std::vector<std::string>{AudioOutput::kNoDeviceLine});
    AudioOutput::Stop();
}

TEST(AudioOutput, AHeadlessRunUsesTheNullBackEndAndSaysSoOnce) {
    test::TestWorld world;
    AudioOutput::Start(true);
    EXPECT_FALSE(AudioOutput::HasSoundDevice());
    EXPECT_EQ(world.log().Texts(LogLevel::Info), std::vector<std::string>{AudioOutput::kHeadlessLine});
    // Ends the output again, since it is process-wide and later tests would otherwise inherit it.
    AudioOutput::Stop();
}

} // namespace
