/*
 * Holds a stream that decodes as it is read against the same bytes decoded whole by OggReader. The
 * fixture keeps both forms, and its tests ask for equal samples to the bit: first frame by frame,
 * then through two engines mixed in step, one fed with samples and the other with a stream.
 * Streams share the encoded bytes through a pointer, so many can be opened on one copy. The last
 * test checks which of the game's clips are streamed and what they offer.
 */
#include "platform/audio/OggStream.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/OggReader.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

std::shared_ptr<const std::vector<std::uint8_t>> MusicBytes() {
    std::ifstream in(test::SourceDir() / "content/audio/ogg/Music.ogg", std::ios::binary);
    return std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                             std::istreambuf_iterator<char>());
}

class MusicStream : public ::testing::Test {
protected:
    // Done here and not in a constructor, because a fatal assertion returns from its function,
    // which GoogleTest does not support in constructors. A failure here also keeps the test body
    // from running.
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(OggReader::Parse(*bytes, decoded, problem)) << problem;
    }
    // Whether the stream's frame `index` holds exactly the decoded samples.
    static bool Same(OggStream& stream, const PcmData& pcm, std::size_t index) {
        // Points at one value per channel. They are compared exactly, without tolerance, since
        // both sides decode the same data.
        const float* s = stream.Frame(index);
        for (int c = 0; c < pcm.channels; ++c)
            if (s[c] !=
                pcm.samples[index * static_cast<std::size_t>(pcm.channels) + static_cast<std::size_t>(c)])
                return false;
        return true;
    }

    std::shared_ptr<const std::vector<std::uint8_t>> bytes = MusicBytes();
    PcmData decoded;
};

TEST_F(MusicStream, ReadsTheDecodedSamplesThroughALoopAndAJumpAhead) {
    const std::unique_ptr<OggStream> stream = OggStream::Open(bytes);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Channels(), decoded.channels);
    EXPECT_EQ(stream->SampleRate(), decoded.sampleRate);
    ASSERT_EQ(stream->Frames(), decoded.Frames());
    const std::size_t frames = decoded.Frames();
    for (std::size_t i = 0; i < frames; ++i)
        ASSERT_TRUE(Same(*stream, decoded, i)) << "frame " << i;
    // A loop's seam reads the first frame without starting again; the next frame after it does.
    EXPECT_TRUE(Same(*stream, decoded, frames - 1));
    // The last and the first frame are read in turn, as around a loop's seam; each must still be
    // right after the other was read.
    EXPECT_TRUE(Same(*stream, decoded, 0));
    EXPECT_TRUE(Same(*stream, decoded, frames - 1));
    // Three windows long, so the stream has to refill its window after going back to the start and
    // not just serve what it held.
    for (std::size_t i = 0; i < 3 * OggStream::kWindowFrames; ++i)
        ASSERT_TRUE(Same(*stream, decoded, i)) << "frame " << i << " after the loop";
    // Lands in the middle, near the end and back near the start. The neighbouring index after a
    // landing shows that reading goes on correctly from there.
    for (const std::size_t i : {frames / 2, frames / 2 + 1, frames - 2, std::size_t{5}, std::size_t{6}})
        EXPECT_TRUE(Same(*stream, decoded, i)) << "frame " << i << " after a jump";
}

TEST_F(MusicStream, OpensNothingFromWhatIsNoOggVorbisStream) {
    std::vector<std::uint8_t> truncated(bytes->begin(), bytes->begin() + 200);
    // Failure is a null result without a reason text, unlike OggReader::Parse.
    for (const auto& bad : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(4096, 0x4F), truncated})
        EXPECT_EQ(OggStream::Open(std::make_shared<const std::vector<std::uint8_t>>(bad)), nullptr);
    EXPECT_EQ(OggStream::Open(nullptr), nullptr);
}

// The streamed voice mixes to the very samples of the decoded one: at any pitch, across the loop's seam,
// and to the same last frame when it does not loop.
TEST_F(MusicStream, MixesExactlyAsTheDecodedSound) {
    const auto shared = std::make_shared<const PcmData>(decoded);
    const double seconds = static_cast<double>(decoded.Frames()) / decoded.sampleRate;
    // mixSeconds is output time. At pitch 3 a sound of 60 s lasts 20 s, so one more second carries
    // the loop over its seam, and half a second lets the unlooped voice finish.
    const struct {
        float pitch;
        bool loop;
        double mixSeconds;
    } cases[] = {
        {1.0f, true, 2.0},
        {0.37f, true, 1.5},
        {3.0f, true, seconds / 3.0 + 1.0},  // past the seam
        {3.0f, false, seconds / 3.0 + 0.5}, // to its end
    };
    constexpr int kBuffer = 512;
    for (const auto& c : cases) {
        // Fresh engines for each case, apart from the process-wide one, so both voices start from
        // the same state with nothing else in the mix.
        AudioEngine fromSamples;
        AudioEngine fromStream;
        const VoiceHandle a = fromSamples.Start(shared, {0.8f, c.pitch, c.loop});
        const VoiceHandle b = fromStream.StartStream(OggStream::Open(bytes), {0.8f, c.pitch, c.loop});
        ASSERT_TRUE(a && b);
        std::vector<float> one(kBuffer * 2), other(kBuffer * 2);
        // Cut to whole buffers: 2 s are 2 * 44100 / 512 = 172.3, so 172 buffers.
        const auto buffers = static_cast<int>(c.mixSeconds * AudioEngine::kSampleRate / kBuffer);
        for (int n = 0; n < buffers; ++n) {
            fromSamples.MixInto(one.data(), kBuffer);
            fromStream.MixInto(other.data(), kBuffer);
            // Stops at the first buffer that differs, because after one slip the rest would most
            // likely differ too.
            ASSERT_EQ(one, other) << "pitch " << c.pitch << ", buffer " << n;
            // Asked after each buffer, so both voices have to end within the same one.
            ASSERT_EQ(fromSamples.IsPlaying(a), fromStream.IsPlaying(b))
                << "pitch " << c.pitch << ", buffer " << n;
        }
        EXPECT_EQ(fromStream.IsPlaying(b), c.loop);
    }
}

// A stream that skipped (no device mixed it) mixes on from where the decoded sound would be.
TEST_F(MusicStream, MixesOnAfterASkipAsTheDecodedSound) {
    AudioEngine fromSamples;
    AudioEngine fromStream;
    fromSamples.Start(std::make_shared<const PcmData>(decoded), {1, 1, true});
    fromStream.StartStream(OggStream::Open(bytes), {1, 1, true});
    std::vector<float> one(512 * 2), other(512 * 2);
    // One buffer is mixed first, so the skip starts from a stream already in use and not from a
    // fresh one.
    fromSamples.MixInto(one.data(), 512);
    fromStream.MixInto(other.data(), 512);
    // 200 * 512 = 102400 frames, about 2.3 s, pass without being mixed. Both engines must skip the
    // same amount for the buffers after it to match.
    for (int n = 0; n < 200; ++n) {
        fromSamples.Skip(512);
        fromStream.Skip(512);
    }
    fromSamples.MixInto(one.data(), 512);
    fromStream.MixInto(other.data(), 512);
    EXPECT_EQ(one, other);
}

TEST(MusicClip, PlaysFromItsEncodedFileAndTheEffectsFromSamples) {
    test::TestWorld world;
    AssetDatabase& content = world.Content();
    const Ref<AudioClip> music = content.Get<AudioClip>("audio/clips/Music");
    const Ref<AudioClip> coin = content.Get<AudioClip>("audio/clips/Coin");
    ASSERT_TRUE(music.alive() && coin.alive());
    EXPECT_TRUE(music->Streamed());
    EXPECT_FALSE(coin->Streamed());
    // A clip held as samples has no encoded form to stream, and says so with null.
    EXPECT_EQ(coin->OpenStream(), nullptr);
    const std::unique_ptr<OggStream> stream = music->OpenStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Frames(), music->Frames());
    EXPECT_EQ(music->Frequency(), stream->SampleRate());
    // Asked for last, so the length and rate above are checked before the samples are requested.
    ASSERT_NE(music->Data(), nullptr) << "decoded on demand";
    EXPECT_EQ(music->Data()->Frames(), music->Frames());
    EXPECT_TRUE(world.log().Texts(LogLevel::Error).empty());
}

} // namespace
} // namespace engine
