/*
 * Plays short clips through `SFX::Play` and checks the player object that results: its name,
 * place, mixer, lifetime and pitch. `Play` yields a reference to an `SFXInstance` on a new scene
 * object, and the tests then step the world frame by frame to see when that object goes away. The
 * `Sounds` fixture covers the default player, and `CustomPlayer` adds a template that `Play`
 * clones. The audio engine is one shared instance, so the fixture silences it before each test.
 * The last test needs no `Play` and drives the pitch calculation directly on a hand-built object.
 */
#include "toolkit/core/SFX.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "tests/support/MathAssertions.h"
#include "tests/support/TestWorld.h"
#include "toolkit/core/SFXInstance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace engine;
using Toolkit::SFX;
using Toolkit::SFXInstance;

namespace {

// Audio samples that pass in one world frame of a sixtieth of a second. Clip lengths given as
// multiples of it turn directly into a number of world frames.
constexpr int kFramesPerFrame = AudioEngine::kSampleRate / 60;

// Builds a one-channel clip of constant level 0.5. The caller owns it, while an `SFX` is given
// just the raw pointer, so the clip has to outlive the sounds that use it.
std::unique_ptr<AudioClip> Clip(const char* asset, int frames) {
    return AudioClip::FromPcm(asset, {1, AudioEngine::kSampleRate, std::vector<float>(frames, 0.5f)});
}

class Sounds : public ::testing::Test {
protected:
    // The engine outlives a single test, so sounds left over from an earlier one are stopped
    // first; the check that nothing is playing relies on this. The parent is moved off the origin
    // so that a player put at the world origin by mistake would fail the position check.
    Sounds() {
        AudioEngine::Instance().StopAll();
        world.CreateWith<AudioListener>("Listener");
        parent.Node().SetPosition({4, 0, -2});
    }

    // Searches the direct children only and returns null when none has the name, which lets a test
    // check both that a player exists and that it is gone.
    SceneObject* Child(const char* name) const {
        for (std::size_t i = 0; i < parent.Node().ChildCount(); ++i)
            if (parent.Node().Child(i).GetSceneObject().GetName() == name)
                return &parent.Node().Child(i).GetSceneObject();
        return nullptr;
    }

    // Must stay ahead of `parent`, whose initializer creates an object in this world; members are
    // initialized in the order they are declared.
    test::TestWorld world;
    SceneObject& parent = world.Create("Runner");
    std::unique_ptr<AudioClip> coin = Clip("audio/clips/Coin", 6 * kFramesPerFrame); // 0.1 s
    AudioMixerGroup effects;
};

TEST_F(Sounds, APlayedSoundIsAPlayerNamedAfterItsClipAtTheParentsOrigin) {
    // The empty first field means no template, so `Play` builds a default player. Its name is
    // "SFX_" plus the last part of the clip's asset path: "audio/clips/Coin" gives "SFX_Coin".
    const SFX sound{{}, coin.get(), &effects};
    const Ref<SFXInstance> instance = sound.Play(&parent.Node());
    ASSERT_TRUE(instance.alive());
    EXPECT_EQ(Child("SFX_Coin"), &instance->GetSceneObject());
    EXPECT_TRUE(Near(instance->Node().Position(), parent.Node().Position()));
    const AudioSource& source = *instance->audioSource;
    EXPECT_EQ(source.clip, Ref<AudioClip>(coin.get()));
    EXPECT_EQ(source.outputAudioMixerGroup, Ref<AudioMixerGroup>(&effects));
    EXPECT_EQ(source.spatialBlend, 0);
    EXPECT_TRUE(source.playOnAwake);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(instance->autoDestroyOnEnd);
}

TEST_F(Sounds, ThePlayerIsDestroyedOnTheFirstFrameAfterItsSoundHasEnded) {
    const Ref<SFXInstance> instance = SFX{{}, coin.get(), {}}.Play(&parent.Node());
    // Started at the end of the first frame, the tenth of a second is through at the end of the seventh.
    world.Frames(7);
    // The player outlives its sound by one frame: six frames of sound end with frame 7, where the
    // source is already silent, and the player is removed in frame 8.
    ASSERT_TRUE(instance.alive());
    EXPECT_FALSE(instance->audioSource->IsPlaying());
    world.Frame();
    EXPECT_FALSE(instance.alive());
    EXPECT_EQ(Child("SFX_Coin"), nullptr);
}

TEST_F(Sounds, NothingToPlayIsNoPlayer) {
    // `IsSet` is stricter than a liveness test: the reference must not have pointed at an object
    // at all. A mixer group alone is not enough to create a player, and the parent must be left
    // without children.
    EXPECT_FALSE(SFX{}.Play(&parent.Node()).IsSet());
    EXPECT_FALSE((SFX{{}, {}, &effects}).Play(&parent.Node()).IsSet());
    EXPECT_EQ(parent.Node().ChildCount(), 0u);
}

TEST_F(Sounds, ASoundWhoseParentIsDeactivatedEndsAtOnce) {
    const Ref<SFXInstance> instance = SFX{{}, coin.get(), {}}.Play(&parent.Node());
    world.Frame();
    // Deactivating the parent silences the source immediately, but the player object itself is
    // still there and can be read until the next frame removes it.
    parent.SetActive(false);
    EXPECT_FALSE(instance->audioSource->IsPlaying());
    world.Frame();
    EXPECT_FALSE(instance.alive());
    EXPECT_EQ(AudioEngine::Instance().PlayingCount(), 0);
}

TEST_F(Sounds, WithoutParentTheSoundPlaysAtTheSceneRoot) {
    // A null parent is valid input: the player becomes a root object of the current scene instead
    // of a child.
    const Ref<SFXInstance> instance = SFX{{}, coin.get(), {}}.Play(nullptr);
    ASSERT_TRUE(instance.alive());
    EXPECT_EQ(instance->Node().Parent(), nullptr);
    EXPECT_EQ(world.scene().FindRoot("SFX_Coin"), &instance->GetSceneObject());
}

// A player template with its own source and clip, looping, that stays after its sound.
class CustomPlayer : public Sounds {
protected:
    // The template is a free-standing object, not created through the world. Its source is set up
    // with values that differ from the default player's, so a clone can be told from a newly built
    // player.
    CustomPlayer() {
        const Ref<AudioSource> source = templ->AddComponent<AudioSource>();
        source->clip = own.get();
        source->loop = true;
        source->volume = 0.5f;
        player = templ->AddComponent<SFXInstance>();
        player->audioSource = source;
    }

    std::unique_ptr<AudioClip> own = Clip("audio/clips/Fanfare", 100);
    std::unique_ptr<SceneObject> templ = std::make_unique<SceneObject>("Player");
    Ref<SFXInstance> player;
};

TEST_F(CustomPlayer, ACustomTemplateIsClonedWithItsOwnClipUnlessTheEffectGivesOne) {
    // With no clip in the effect, the clone keeps the template's clip and is named after it.
    // Volume and looping come from the template too, while the effect's mixer group is applied on
    // top.
    const Ref<SFXInstance> withOwn = SFX{player, {}, &effects}.Play(&parent.Node());
    ASSERT_TRUE(withOwn.alive());
    EXPECT_EQ(withOwn->GetSceneObject().GetName(), "SFX_Fanfare");
    EXPECT_EQ(withOwn->audioSource->volume, 0.5f);
    EXPECT_TRUE(withOwn->audioSource->loop);
    EXPECT_EQ(withOwn->audioSource->outputAudioMixerGroup, Ref<AudioMixerGroup>(&effects));

    // A clip in the effect replaces the template's clip and also decides the name, but looping
    // still comes from the template.
    const Ref<SFXInstance> replaced = SFX{player, coin.get(), {}}.Play(&parent.Node());
    EXPECT_EQ(replaced->GetSceneObject().GetName(), "SFX_Coin");
    EXPECT_EQ(replaced->audioSource->clip, Ref<AudioClip>(coin.get()));
    // The coin lasts 6 frames, so without looping its player would be gone long before frame 20.
    world.Frames(20);
    EXPECT_TRUE(withOwn.alive() && replaced.alive()) << "both loop";
}

TEST_F(CustomPlayer, ATemplateWithoutClipIsNamedNoclipAndGoesAtItsFirstFrame) {
    // A template is enough to get a player even when there is no clip, unlike an effect with
    // neither. With nothing to play, the source counts as ended and the first frame removes the
    // player.
    player->audioSource->clip = nullptr;
    const Ref<SFXInstance> silent = SFX{player, {}, {}}.Play(&parent.Node());
    ASSERT_TRUE(silent.alive());
    EXPECT_EQ(silent->GetSceneObject().GetName(), "SFX_noclip");
    world.Frame();
    EXPECT_FALSE(silent.alive());
}

TEST_F(CustomPlayer, APlayerThatDoesNotDestroyItselfStaysAfterItsSound) {
    player->audioSource->loop = false;
    // Switches off removal at the end of the sound. Neither the finished clip nor the deactivated
    // parent may then destroy the player, so whoever played it has to dispose of it.
    player->autoDestroyOnEnd = false;
    const Ref<SFXInstance> kept = SFX{player, {}, {}}.Play(&parent.Node());
    world.Frames(5);
    EXPECT_FALSE(kept->audioSource->IsPlaying());
    parent.SetActive(false);
    world.Frame();
    EXPECT_TRUE(kept.alive());
}

TEST(SFXInstancePitch, RisingStepsMultiplyThePitchBy106PerSemitone) {
    test::TestWorld world;
    SceneObject& o = world.Create("Note");
    // The source has to be added before the `SFXInstance`, which looks for one on its own object
    // when it is created.
    o.AddComponent<AudioSource>()->playOnAwake = false;
    const Ref<SFXInstance> note = o.AddComponent<SFXInstance>();
    ASSERT_TRUE(note->audioSource.alive()) << "found on its own object at creation";
    // Each row gives a scale, a number of steps and the semitones they add up to. In the major
    // scale 3 steps make 5 semitones and 7 make 12; step 8 gives 14, so counting goes on past the
    // octave. An empty scale or a negative count gives 0 semitones, which is pitch 1.
    const struct {
        std::vector<int> scale;
        int count;
        int semitones;
    } cases[] = {
        {{SFXInstance::majorScale.begin(), SFXInstance::majorScale.end()}, 0, 0},
        {{SFXInstance::majorScale.begin(), SFXInstance::majorScale.end()}, 3, 5},
        {{SFXInstance::majorScale.begin(), SFXInstance::majorScale.end()}, 7, 12},
        {{SFXInstance::majorScale.begin(), SFXInstance::majorScale.end()}, 8, 14},
        {{SFXInstance::majorScaleMirrored.begin(), SFXInstance::majorScaleMirrored.end()}, 14, 0},
        {{SFXInstance::majorScaleLoop.begin(), SFXInstance::majorScaleLoop.end()}, 7, -2},
        {{SFXInstance::test.begin(), SFXInstance::test.end()}, 4, 0},
        {{}, 5, 0},
        {{2}, -3, 0},
    };
    for (const auto& c : cases) {
        // One note serves all rows, so each call must compute the pitch afresh rather than
        // multiply the previous one; otherwise the rows expecting 0 semitones would fail.
        note->RisingPitchShiftingScale(c.scale, c.count);
        EXPECT_FLOAT_EQ(note->audioSource->pitch, static_cast<float>(std::pow(1.06, c.semitones)))
            << c.count << " steps";
    }
    // Checks against a written-out number, independent of the `pow` formula above: 5 semitones
    // give 1.06^5, about 1.338. It also passes the built-in scale directly instead of a vector
    // copy.
    note->RisingPitchShiftingScale(SFXInstance::majorScale, 3);
    EXPECT_NEAR(note->audioSource->pitch, 1.338f, 1e-3f);
}

} // namespace
