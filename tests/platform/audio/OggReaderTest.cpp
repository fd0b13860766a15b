/*
 * Checks the decoding of a complete Ogg Vorbis file into interleaved samples. MusicBytes supplies
 * the game's encoded music, and the first test judges the decoded sound by its length, peak and
 * differences instead of by exact samples. The others feed the reader input it has to refuse with
 * a reason, and load the same music as a clip through the asset database.
 */
#include "platform/audio/OggReader.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

// If the file cannot be opened the result is empty, which Parse refuses, so the music test then
// fails at its first assertion.
std::vector<std::uint8_t> MusicBytes() {
    std::ifstream in(test::SourceDir() / "content/audio/ogg/Music.ogg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The root mean square of one channel over [from, to) seconds.
float Rms(const PcmData& pcm, int channel, float from, float to) {
    const auto first = static_cast<std::size_t>(from * static_cast<float>(pcm.sampleRate));
    const auto last = static_cast<std::size_t>(to * static_cast<float>(pcm.sampleRate));
    double sum = 0;
    for (std::size_t i = first; i < last; ++i) {
        // The stride of two expects stereo samples. The range has to lie inside the sound and hold
        // at least one frame, because the sum is divided by the frame count.
        const double s = pcm.samples[i * 2 + static_cast<std::size_t>(channel)];
        sum += s * s;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(last - first)));
}

TEST(OggReader, TheMusicIsAStereoLoopOfAMinuteWhoseSectionsDiffer) {
    PcmData pcm;
    std::string problem;
    ASSERT_TRUE(OggReader::Parse(MusicBytes(), pcm, problem)) << problem;
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_GE(pcm.Seconds(), 60.0f);
    float peak = 0;
    for (const float s : pcm.samples)
        peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.2f);
    EXPECT_LT(peak, 0.6f) << "room for the effects over it";

    // Left and right are not one mono signal, and the four 15 s sections are not one repeated.
    double difference = 0;
    for (std::size_t i = 0; i < pcm.Frames(); ++i)
        difference += std::abs(pcm.samples[2 * i] - pcm.samples[2 * i + 1]);
    // The mean gap between left and right per frame; a mono signal stored twice would give 0.
    EXPECT_GT(difference / static_cast<double>(pcm.Frames()), 0.01);
    // Rounds down, so up to three frames at the end are not compared.
    const std::size_t section = pcm.Frames() / 4;
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            double apart = 0;
            // Uses the left channel only and pairs frames at the same offset, so a section
            // repeated exactly would give 0.
            for (std::size_t i = 0; i < section; ++i)
                apart += std::abs(pcm.samples[2 * (a * section + i)] - pcm.samples[2 * (b * section + i)]);
            EXPECT_GT(apart / static_cast<double>(section), 0.01) << "sections " << a << " and " << b;
        }
    // Guards against a near-silent opening, which the peak over the whole piece would not show.
    EXPECT_GT(Rms(pcm, 0, 0, 15), 0.02f);
}

TEST(OggReader, RefusesWhatIsNoOggVorbisStream) {
    std::vector<std::uint8_t> truncated = MusicBytes();
    truncated.resize(200);
    const std::string riff = "RIFF\x24\x00\x00\x00WAVEfmt ";
    const struct {
        std::vector<std::uint8_t> bytes;
        const char* what;
    } cases[] = {
        {{}, "empty"},
        {std::vector<std::uint8_t>(riff.begin(), riff.end()), "a WAV header"},
        {std::vector<std::uint8_t>(4096, 0x4F), "noise"},
        {truncated, "cut inside its headers"},
    };
    for (const auto& c : cases) {
        PcmData pcm;
        // Old content is put in first, so the check below proves that a refusal clears the result
        // and does not merely leave it alone.
        pcm.samples = {1, 2};
        std::string problem;
        EXPECT_FALSE(OggReader::Parse(c.bytes, pcm, problem)) << c.what;
        EXPECT_FALSE(problem.empty()) << c.what;
        EXPECT_TRUE(pcm.samples.empty()) << c.what;
    }
    PcmData pcm;
    std::string problem;
    EXPECT_FALSE(OggReader::Read(test::SourceDir() / "no-such.ogg", pcm, problem));
    EXPECT_EQ(problem, "cannot open the file");
}

TEST(OggReader, TheMusicClipLoadsFromItsOggFile) {
    test::TestWorld world;
    const Ref<AudioClip> music = world.Content().Get<AudioClip>("audio/clips/Music");
    ASSERT_TRUE(music.alive());
    EXPECT_EQ(music->Channels(), 2);
    EXPECT_GE(music->Length(), 60.0f);
    EXPECT_TRUE(world.log().Texts(LogLevel::Error).empty());
}

} // namespace
} // namespace engine
