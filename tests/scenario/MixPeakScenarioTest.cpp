// The loudest moment of a level, mixed by hand from the authored sounds: the music, the victory
// jingle and a burst of pick-ups, bites, combo notes, coins, a delivery, a bump and the podium's
// explosion all at once. The master output never reaches full scale, and the music alone keeps its
// own level.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::AudioEngine;

class MixPeak : public ::testing::Test {
protected:
    void Play(const std::string& clip, float pitch = 1, bool loop = false) {
        const engine::Ref<engine::AudioClip> asset =
            world.Content().Get<engine::AudioClip>("audio/clips/" + clip);
        ASSERT_TRUE(asset.alive() && asset->Data()) << clip;
        ASSERT_TRUE(mixer.Start(asset->Data(), {1, pitch, loop})) << clip;
    }
    // Mixes `seconds` in device-sized buffers; the peak and the root mean square of what came out.
    std::pair<float, float> Mix(float seconds) {
        float peak = 0;
        double sum = 0;
        const int frames = static_cast<int>(seconds * AudioEngine::kSampleRate);
        std::vector<float> buffer(512 * 2);
        for (int done = 0; done < frames; done += 512) {
            mixer.MixInto(buffer.data(), 512);
            for (const float s : buffer) {
                peak = std::max(peak, std::abs(s));
                sum += static_cast<double>(s) * s;
            }
        }
        return {peak, static_cast<float>(std::sqrt(sum / (frames * 2.0)))};
    }

    test::TestWorld world;
    AudioEngine mixer;
};

TEST_F(MixPeak, TheBusiestMomentOfALevelStaysUnderFullScaleAndTheMusicKeepsItsLevel) {
    Play("Music", 1, true);
    const auto [musicPeak, musicRms] = Mix(4);
    EXPECT_LT(musicPeak, AudioEngine::kLimiterCeiling) << "the music alone never meets the limiter";

    AudioEngine alone;
    const engine::Ref<engine::AudioClip> music = world.Content().Get<engine::AudioClip>("audio/clips/Music");
    alone.Start(music->Data(), {1, 1, true});
    std::vector<float> reference(static_cast<std::size_t>(4 * AudioEngine::kSampleRate) * 2);
    alone.MixInto(reference.data(), 4 * AudioEngine::kSampleRate);
    double sum = 0;
    for (const float s : reference)
        sum += static_cast<double>(s) * s;
    EXPECT_NEAR(musicRms, std::sqrt(sum / static_cast<double>(reference.size())), 1e-4) << "untouched";

    // The level ends in the middle of the player's run of deliveries.
    Play("Victory");
    Play("Explosion");
    Play("Delivery");
    Play("Bump");
    float loudest = 0;
    for (int step = 0; step < 12; ++step) {
        Play("PickUp");
        Play("Eat");
        Play("Coin");
        Play("ComboStep", std::pow(2.0f, static_cast<float>(step) / 12.0f));
        loudest = std::max(loudest, Mix(0.1f).first);
    }
    EXPECT_LE(loudest, AudioEngine::kLimiterCeiling);
    EXPECT_GT(loudest, 0.8f) << "a busy moment, loud but not clipped";
}

// The end screens' loop under the jingle that precedes it: soft, well under the music's level, never
// near the limiter, and never silent for long.
TEST_F(MixPeak, TheEndScreensLoopIsSoftButNeverSilent) {
    Play("Music", 1, true);
    const float musicRms = Mix(8).second;
    mixer.StopAll();
    Play("EndLoop", 1, true);
    float quietest = 1, loudest = 0;
    double sum = 0;
    for (int second = 0; second < 20; ++second) {
        const auto [peak, rms] = Mix(1);
        quietest = std::min(quietest, rms);
        loudest = std::max(loudest, peak);
        sum += static_cast<double>(rms) * rms;
    }
    const auto loopRms = static_cast<float>(std::sqrt(sum / 20));
    EXPECT_LT(loopRms, musicRms * 0.7f) << "softer than the music";
    EXPECT_GT(quietest, musicRms * 0.2f) << "no silent second";
    EXPECT_LT(loudest, 0.3f);

    Play("Victory");
    EXPECT_LT(Mix(1.7f).first, AudioEngine::kLimiterCeiling) << "the jingle's tail over the loop";
}

} // namespace
