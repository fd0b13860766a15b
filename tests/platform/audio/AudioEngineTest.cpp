/*
 * Feeds an AudioEngine short hand-made sounds, pulls the mix out of it and compares samples with
 * values worked out by hand. Sounds move on only as the tests call MixInto or Skip, so the number
 * of frames asked for decides when one ends. Gain, pause and stop are set between those calls and
 * judged by the next mix. Each test makes its own engine, so no voice or limiter state carries
 * over from another.
 */
#include "platform/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// Samples are interleaved, so four stereo samples are two frames. Using the engine's own rate
// makes pitch 1 advance one source frame per mixed frame.
std::shared_ptr<const PcmData> Pcm(int channels, std::vector<float> samples) {
    return std::make_shared<const PcmData>(PcmData{channels, AudioEngine::kSampleRate, std::move(samples)});
}

// A constant level, long enough for any test.
std::shared_ptr<const PcmData> Level(float value, int frames = 4096) {
    return Pcm(1, std::vector<float>(static_cast<std::size_t>(frames), value));
}

// The output is stereo, two samples per frame, so frame i has its left sample at 2i. The 99
// filling makes samples the mix fails to write stand out, where zeros would pass for silence.
std::vector<float> Mix(AudioEngine& engine, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
    engine.MixInto(out.data(), frames);
    return out;
}

TEST(AudioEngine, TwoVoicesAddUpWithTheirPitchLoopAndGain) {
    AudioEngine engine;
    // A looping mono ramp at normal speed, and a two-frame stereo sound at half speed and half gain.
    const VoiceHandle ramp = engine.Start(Pcm(1, {0.1f, 0.2f, 0.3f, 0.4f}), {1, 1, true});
    // The braces hold gain, pitch and loop, in that order.
    const VoiceHandle slow = engine.Start(Pcm(2, {0.5f, -0.5f, 0.25f, -0.25f}), {0.5f, 0.5f, false});
    ASSERT_TRUE(ramp && slow);

    // Frame 0 left is 0.1 + 0.5 * 0.5 = 0.35. In frame 1 the slow sound is halfway between 0.5 and
    // 0.25, so 0.375 at half gain adds 0.1875 to the ramp's 0.2, giving 0.3875.
    const std::vector<float> out = Mix(engine, 6);
    // Frame by frame (left, right): the ramp wraps after four frames; the slow sound reads frames 0,
    // 0.5, 1 and 1.5, holding its last frame, and ends at 2.
    const float expected[] = {0.35f,  -0.15f, 0.3875f, 0.0125f, 0.425f, 0.175f,
                              0.525f, 0.275f, 0.1f,    0.1f,    0.2f,   0.2f};
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-6f) << "sample " << i;
    EXPECT_TRUE(engine.IsPlaying(ramp)) << "a looping sound never ends";
    EXPECT_FALSE(engine.IsPlaying(slow));
    EXPECT_EQ(engine.PlayingCount(), 1);
}

TEST(AudioEngine, ASoundEndsAsTheMixPassesItsLastFrame) {
    // A sound of 100 frames lasts 100 / pitch mixed frames: 100, 50 and 200 here. Each pitch is
    // tried one frame short of that and exactly on it.
    const struct {
        float pitch;
        int mixed;
        bool playing;
    } cases[] = {{1, 99, true},  {1, 100, false},   {2, 49, true},
                 {2, 50, false}, {0.5f, 199, true}, {0.5f, 200, false}};
    for (const auto& c : cases) {
        AudioEngine engine;
        const VoiceHandle voice = engine.Start(Level(0.5f, 100), {1, c.pitch, false});
        // Splitting the mix puts the end in a later buffer, so the position has to carry over from
        // one call to the next.
        Mix(engine, c.mixed - 10);
        Mix(engine, 10);
        EXPECT_EQ(engine.IsPlaying(voice), c.playing) << "pitch " << c.pitch << ", " << c.mixed << " frames";
    }
}

// An output that throws the mix away skips it: the voices move on exactly as a mix moves them, so a
// sound ends on the same frame, and a looping one is as far along, as if it had been mixed.
TEST(AudioEngine, ASkippedMixMovesEveryVoiceOnAsAMixWould) {
    // 0.37 has no exact binary form, so positions pick up rounding. Skip has to round as a mix
    // does, or the two engines could drift apart.
    for (const float pitch : {1.0f, 2.0f, 0.5f, 0.37f}) {
        AudioEngine mixed, skipped;
        for (AudioEngine* engine : {&mixed, &skipped}) {
            engine->Start(Level(0.5f, 100), {1, pitch, false});
            engine->Start(Pcm(1, {0.1f, 0.2f, 0.3f}), {1, pitch, true});
        }
        // Seven divides none of the lengths at which the short sound ends (100, 50, 200 and 271
        // frames), so each end falls inside a buffer. The loop covers 406 frames, enough to pass
        // them all.
        for (int frames = 0; frames < 400; frames += 7) {
            Mix(mixed, 7);
            skipped.Skip(7);
            ASSERT_EQ(skipped.PlayingCount(), mixed.PlayingCount()) << "pitch " << pitch << " at " << frames;
        }
        // What follows sounds alike: the looping ramp is at the same place.
        const std::vector<float> a = Mix(mixed, 5), b = Mix(skipped, 5);
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_FLOAT_EQ(a[i], b[i]) << "pitch " << pitch << ", sample " << i;
    }
    AudioEngine paused;
    const VoiceHandle held = paused.Start(Level(0.5f, 8), {});
    paused.SetPaused(true);
    paused.Skip(100);
    EXPECT_TRUE(paused.IsPlaying(held)) << "a paused mixer holds its sounds when skipped too";
}

TEST(AudioEngine, AnEndedOrStoppedSoundAddsNothing) {
    AudioEngine engine;
    // Empty braces take the defaults; the checks below need these to be full gain, normal speed
    // and no loop.
    const VoiceHandle shortOne = engine.Start(Level(0.5f, 3), {});
    const VoiceHandle stopped = engine.Start(Level(0.25f), {});
    engine.Stop(stopped);
    const std::vector<float> out = Mix(engine, 5);
    // Sample 4 is the left side of frame 2, the short sound's last. Had the stopped voice still
    // counted, it would read 0.75.
    EXPECT_FLOAT_EQ(out[4], 0.5f);
    EXPECT_FLOAT_EQ(out[6], 0) << "past its end";
    EXPECT_FALSE(engine.IsPlaying(shortOne));
    EXPECT_FALSE(engine.IsPlaying(stopped));
    EXPECT_FALSE(engine.Start(nullptr, {})) << "nothing to play";
    EXPECT_FALSE(engine.Start(Pcm(1, {}), {}));
}

TEST(AudioEngine, AGainChangeGlidesOverOneBufferAndTheMasterScalesEverything) {
    AudioEngine engine;
    const VoiceHandle voice = engine.Start(Level(0.5f), {1, 1, true});
    engine.Update(voice, {0, 1, true});
    // The gain falls from 1 to 0 across the four frames and has already taken its first step in
    // frame 0: 0.5 * 0.75 = 0.375, then 0.5 * 0.5 = 0.25, and 0 in frame 3.
    const std::vector<float> glide = Mix(engine, 4);
    EXPECT_NEAR(glide[0], 0.375f, 1e-6f);
    EXPECT_NEAR(glide[2], 0.25f, 1e-6f);
    EXPECT_NEAR(glide[6], 0, 1e-6f);
    EXPECT_EQ(Mix(engine, 4)[0], 0);

    engine.Update(voice, {1, 1, true});
    engine.SetMasterGain(0.5f);
    // This buffer is thrown away because the gain is still gliding up in it. The next one is
    // steady at 0.5 * 1 * 0.5 = 0.25.
    Mix(engine, 4);
    EXPECT_NEAR(Mix(engine, 4)[0], 0.25f, 1e-6f);
}

TEST(AudioEngine, APausedMixIsSilentAndHoldsEverySound) {
    AudioEngine engine;
    const VoiceHandle voice = engine.Start(Level(0.5f, 8), {});
    engine.SetPaused(true);
    EXPECT_EQ(Mix(engine, 100)[0], 0);
    EXPECT_TRUE(engine.IsPlaying(voice));
    engine.SetPaused(false);
    // Sample 14 is the left side of frame 7, the last of the eight. The 100 paused frames would
    // have used up the sound had they counted.
    EXPECT_FLOAT_EQ(Mix(engine, 8)[14], 0.5f) << "all eight frames are still to come";
    EXPECT_FALSE(engine.IsPlaying(voice));
}

TEST(AudioEngine, WithEveryVoiceBusyTheOldestSoundThatDoesNotLoopMakesWay) {
    AudioEngine engine;
    // Started first, so it is the oldest voice of all; it must be spared because it loops, not
    // because of its age.
    const VoiceHandle music = engine.Start(Level(0), {1, 1, true});
    std::vector<VoiceHandle> effects;
    // Counts from 1 because the music already holds a voice; after the loop none is free.
    for (int i = 1; i < AudioEngine::kMaxVoices; ++i)
        effects.push_back(engine.Start(Level(0), {}));
    const VoiceHandle extra = engine.Start(Level(0), {});
    ASSERT_TRUE(extra);
    EXPECT_FALSE(engine.IsPlaying(effects[0])) << "the oldest effect lost its voice";
    EXPECT_TRUE(engine.IsPlaying(effects[1]));
    EXPECT_TRUE(engine.IsPlaying(music));
    EXPECT_TRUE(engine.IsPlaying(extra));
    EXPECT_EQ(engine.PlayingCount(), AudioEngine::kMaxVoices);
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (const float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(AudioEngine, TheLimiterKeepsTheMixUnderItsCeilingAndLeavesQuietSoundsAlone) {
    const struct {
        float level; // of each of two voices
        float first; // the first mixed sample
    } cases[] = {{0.2f, 0.4f},
                 {0.47f, 0.94f},
                 {0.75f, AudioEngine::kLimiterCeiling},
                 {3, AudioEngine::kLimiterCeiling}};
    for (const auto& c : cases) {
        AudioEngine engine;
        engine.Start(Level(c.level, AudioEngine::kSampleRate), {});
        engine.Start(Level(-c.level, 10), {}); // opposite, then gone: the mix is 0, then one voice
        engine.Start(Level(c.level, AudioEngine::kSampleRate), {});
        const std::vector<float> out = Mix(engine, 2048);
        // Sample 24 is the left side of frame 12. For ten frames the three voices add up to one
        // level, then to two, so the limiter has to catch the jump within three frames: 0.2 gives
        // 0.4 untouched, while 0.75 would give 1.5 and is held at the ceiling.
        EXPECT_NEAR(out[24], c.first, 1e-5f) << c.level;
        EXPECT_LE(Peak(out), AudioEngine::kLimiterCeiling) << c.level;
    }
}

TEST(AudioEngine, AfterALoudMomentTheLimiterGivesTheLevelBack) {
    AudioEngine engine;
    engine.Start(Level(1, 4410), {}); // a tenth of a second far too loud
    engine.Start(Level(1, 4410), {});
    engine.Start(Level(0.3f, AudioEngine::kSampleRate * 2), {});
    // The sum is 2.3 while the loud voices last. They end exactly with this buffer, so the next
    // one holds the quiet voice alone.
    EXPECT_LE(Peak(Mix(engine, 4410)), AudioEngine::kLimiterCeiling);
    const std::vector<float> after = Mix(engine, AudioEngine::kSampleRate);
    EXPECT_LT(after[0], 0.3f) << "still recovering";
    // The last sample of the following buffer, kSampleRate frames on; the tolerance is one percent
    // of the level.
    EXPECT_NEAR(after.back(), 0.3f, 0.003f) << "back to the quiet voice's own level";
}

} // namespace
