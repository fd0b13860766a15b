/*
 * Builds WAV files in memory to check the reader's samples and its exact problem texts, then loads
 * sound assets from a small content folder. A WavLayout describes a file, MakeWav writes its
 * chunks through the Put helpers, and the tables of cases state just what differs from a plain
 * file. The ClipAssets tests go on from there: resampling to the engine's rate, loading during a
 * silent run, and reporting files that cannot be read while the rest still loads.
 */
#include "platform/audio/WavReader.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Log.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, as WAV requires, and drops what lies above 16 bits: 0x1234 becomes
// 0x34, 0x12.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFFu);
    Put16(b, v >> 16);
}
// Copies exactly four characters, so a shorter id has to be filled up with a space, as in "fmt ".
void PutId(Bytes& b, const char* id) {
    b.insert(b.end(), id, id + 4);
}

// The defaults describe 16-bit mono PCM at 44100 Hz, so a case names only the fields it changes.
// The flags leave a chunk out, and the last two fields make the header disagree with the payload.
struct WavLayout {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    Bytes payload;
    bool extensible = false;
    bool withFormat = true;
    bool withData = true;
    std::uint32_t declaredDataSize = 0; // 0: the payload's size
    std::int32_t blockAlignChange = 0;
};

// A RIFF/WAVE file with an unknown chunk before the format, as some editors write.
Bytes MakeWav(const WavLayout& s) {
    Bytes b;
    PutId(b, "RIFF");
    Put32(b, 0); // the RIFF size is not checked
    PutId(b, "WAVE");
    PutId(b, "LIST");
    // The size says 3 although four bytes follow, because chunks are padded to an even length. A
    // reader that forgot the pad would look for the next chunk one byte early.
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0}); // odd size, padded
    if (s.withFormat) {
        PutId(b, "fmt ");
        // The basic fields take 16 bytes. The extension adds 2 + 2 + 4 + 2 + 14 = 24, which makes
        // 40.
        Put32(b, s.extensible ? 40 : 16);
        // 0xFFFE marks the extensible form; the real format tag then stands in the extension, at
        // the start of the sub-format.
        Put16(b, s.extensible ? 0xFFFE : s.tag);
        Put16(b, s.channels);
        Put32(b, s.rate);
        // Bytes in one frame: 16-bit stereo gives 2 * 16 / 8 = 4. A change of 1 on 16-bit mono
        // turns the correct 2 into 3.
        const std::uint32_t align = s.channels * s.bits / 8u + static_cast<std::uint32_t>(s.blockAlignChange);
        Put32(b, s.rate * align);
        Put16(b, align);
        Put16(b, s.bits);
        if (s.extensible) {
            // Counts the extension bytes after this field: 2 + 4 + 2 + 14 = 22.
            Put16(b, 22);
            Put16(b, s.bits);
            Put32(b, 0);
            Put16(b, s.tag);
            b.insert(b.end(), 14, 0);
        }
    }
    if (s.withData) {
        PutId(b, "data");
        // A declared size replaces the true one in the header only, so the file can promise 400
        // bytes and hold 4.
        Put32(b, s.declaredDataSize ? s.declaredDataSize : static_cast<std::uint32_t>(s.payload.size()));
        b.insert(b.end(), s.payload.begin(), s.payload.end());
    }
    return b;
}

// The cast keeps the bit pattern of negative values: -32768 becomes 0x8000 and is stored as 0x00,
// 0x80.
Bytes Int16s(std::initializer_list<std::int16_t> values) {
    Bytes b;
    for (std::int16_t v : values)
        Put16(b, static_cast<std::uint16_t>(v));
    return b;
}

struct Decoded {
    const char* what;
    WavLayout layout;
    int channels;
    std::vector<float> samples;
};

TEST(WavReader, DecodesEveryFormatTheGameUses) {
    Bytes float32;
    for (float f : {0.25f, -0.75f}) {
        std::uint32_t bits = 0;
        // Copies the float's bits unchanged into an integer, so Put32 can store them low byte
        // first.
        std::memcpy(&bits, &f, 4);
        Put32(float32, bits);
    }
    // Integers are scaled by half their range. 16-bit 16384 / 32768 is 0.5, and 32767 stays just
    // below 1. 8-bit is unsigned around 128, so 192 gives 64 / 128 = 0.5 and 0 gives -1. The
    // 24-bit bytes 0, 0, 0x40 are 0x400000, half of 0x800000. Three stereo samples hold one whole
    // frame, so the third is dropped.
    const Decoded cases[] = {
        {"16-bit mono",
         {.rate = 22050, .payload = Int16s({0, 16384, -32768, 32767})},
         1,
         {0, 0.5f, -1, 32767 / 32768.0f}},
        {"16-bit stereo",
         {.channels = 2, .payload = Int16s({8192, -8192, 0, 16384})},
         2,
         {0.25f, -0.25f, 0, 0.5f}},
        {"8-bit", {.bits = 8, .payload = {128, 192, 0}}, 1, {0, 0.5f, -1}},
        {"24-bit", {.bits = 24, .payload = {0, 0, 0x40, 0, 0, 0xC0}}, 1, {0.5f, -0.5f}},
        {"32-bit float", {.tag = 3, .bits = 32, .payload = float32}, 1, {0.25f, -0.75f}},
        {"extensible 16-bit", {.payload = Int16s({16384}), .extensible = true}, 1, {0.5f}},
        {"a partial last frame is dropped",
         {.channels = 2, .payload = Int16s({1, 2, 3})},
         2,
         {1 / 32768.0f, 2 / 32768.0f}},
    };
    for (const Decoded& c : cases) {
        PcmData pcm;
        std::string problem;
        ASSERT_TRUE(WavReader::Parse(MakeWav(c.layout), pcm, problem)) << c.what << ": " << problem;
        EXPECT_EQ(pcm.channels, c.channels) << c.what;
        EXPECT_EQ(pcm.sampleRate, static_cast<int>(c.layout.rate)) << c.what;
        // Fatal, because the loop below indexes both lists by the expected size.
        ASSERT_EQ(pcm.samples.size(), c.samples.size()) << c.what;
        for (std::size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_FLOAT_EQ(pcm.samples[i], c.samples[i]) << c.what << " sample " << i;
    }
}

// The problem text is compared as a whole, so rewording a message in the reader means changing its
// row here.
struct Broken {
    const char* what;
    Bytes bytes;
    std::string problem;
};

TEST(WavReader, RefusesBrokenFilesWithAProblemText) {
    const Bytes tone = Int16s({1, 2});
    Bytes notWave = MakeWav({.payload = tone});
    // Byte 8 is the first letter of "WAVE", after the four bytes of "RIFF" and four of size.
    notWave[8] = 'X';
    const Broken cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"not a wave", notWave, "not a RIFF/WAVE file"},
        {"no format", MakeWav({.payload = tone, .withFormat = false}), "no format chunk"},
        {"no data", MakeWav({.payload = tone, .withData = false}), "no data chunk"},
        {"cut short", MakeWav({.payload = tone, .declaredDataSize = 400}),
         "truncated data: the file ends inside its samples"},
        {"compressed", MakeWav({.tag = 2, .bits = 4, .payload = tone}),
         "unsupported sample format 2 with 4 bits (integer PCM of 8 to 32 bits or 32-bit float)"},
        {"surround", MakeWav({.channels = 6, .payload = tone}),
         "unsupported channel count 6 (mono or stereo)"},
        {"no rate", MakeWav({.rate = 0, .payload = tone}), "bad sample rate"},
        {"odd alignment", MakeWav({.payload = tone, .blockAlignChange = 1}), "bad block alignment"},
    };
    for (const Broken& c : cases) {
        PcmData pcm;
        std::string problem;
        EXPECT_FALSE(WavReader::Parse(c.bytes, pcm, problem)) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
        EXPECT_TRUE(pcm.samples.empty()) << c.what;
    }
}

// Clip assets of a small content folder: one good sound and three that cannot be read.
class ClipAssets : public ::testing::Test {
protected:
    // Spells the path with forward slashes, as the expected error lines contain it.
    std::string Wav(const std::string& name) const {
        return (test::SourceDir() / kFolder / "audio/wav" / name).generic_string();
    }

    static constexpr const char* kFolder = "tests/platform/audio/fixtures";
    test::TestWorld world;
    // Refers to a database obtained from the world, so it has to be declared after it.
    AssetDatabase& content = world.Content(kFolder);
};

TEST_F(ClipAssets, AGoodFileIsDecodedAndResampledToTheMixersRate) {
    const Ref<AudioClip> clip = content.Get<AudioClip>("audio/clips/Tone");
    ASSERT_TRUE(clip.alive());
    EXPECT_EQ(clip->GetName(), "Tone");
    EXPECT_EQ(clip->Frequency(), AudioEngine::kSampleRate);
    EXPECT_EQ(clip->Channels(), 1);
    // Four frames at 22050 Hz are eight at 44100 Hz, every other one interpolated.
    ASSERT_EQ(clip->Frames(), 8u);
    // The file's frames land on the even indexes: s[2] is its second frame and s[4] its third.
    // s[1] is the midpoint of 0 and 0.5, which is 0.25.
    const std::vector<float>& s = clip->Data()->samples;
    EXPECT_FLOAT_EQ(s[0], 0);
    EXPECT_FLOAT_EQ(s[1], 0.25f);
    EXPECT_FLOAT_EQ(s[2], 0.5f);
    EXPECT_FLOAT_EQ(s[4], -0.5f);
    EXPECT_NEAR(clip->Length(), 4.0f / 22050, 1e-7f);
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST_F(ClipAssets, UnderASilentRunAFileKeepsItsOwnRateAndItsLength) {
    // The silent run has to begin before the clip loads, as it decides whether the samples are
    // resampled. A database of its own does the loading inside that span.
    AudioOutput::Start(true);
    AssetDatabase silentContent(test::SourceDir() / kFolder);
    const Ref<AudioClip> clip = silentContent.Get<AudioClip>("audio/clips/Tone");
    // Stopped before the first assertion, because a fatal failure would leave the function and
    // keep the process silent for later tests.
    AudioOutput::Stop();
    ASSERT_TRUE(clip.alive());
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Frames(), 4u);
    EXPECT_NEAR(clip->Length(), 4.0f / 22050, 1e-7f);
    EXPECT_FALSE(AudioOutput::Silent());
}

TEST_F(ClipAssets, AnUnreadableFileIsOneErrorLineNamingItAndASilentClip) {
    // The first two lines name the full path of the file. The third quotes the path as the asset
    // gives it and names the asset too, since that path is refused for leaving the content folder.
    const struct {
        const char* asset;
        std::string line;
    } cases[] = {
        {"audio/clips/Broken", "Cannot read the sound file " + Wav("Broken.wav") + ": not a RIFF/WAVE file"},
        {"audio/clips/Missing",
         "Cannot read the sound file " + Wav("Missing.wav") + ": cannot open the file"},
        {"audio/clips/Outside",
         "Cannot read the sound file \"../../secret.wav\" of audio/clips/Outside: the path "
         "must name a file inside the content folder"},
    };
    for (const auto& c : cases) {
        // Empties the log for each case, so the comparison below finds exactly one error and it
        // belongs to this asset.
        world.log().Clear();
        const Ref<AudioClip> clip = content.Get<AudioClip>(c.asset);
        ASSERT_TRUE(clip.alive()) << c.asset;
        EXPECT_EQ(world.log().Texts(LogLevel::Error), std::vector<std::string>{c.line});
        // The clip object exists all the same, so whoever refers to it gets a clip with zero
        // frames and null data instead of a dead reference.
        EXPECT_EQ(clip->Frames(), 0u);
        EXPECT_EQ(clip->Data(), nullptr);
    }
}

TEST_F(ClipAssets, LoadingEverythingReportsTheBrokenClipsAndGoesOn) {
    EXPECT_NO_THROW(content.LoadAll());
    // One line each for Broken, Missing and Outside; the good clip adds none and is still usable
    // afterwards.
    EXPECT_EQ(world.log().Texts(LogLevel::Error).size(), 3u);
    EXPECT_EQ(content.Get<AudioClip>("audio/clips/Tone")->Frames(), 8u);
}

} // namespace
